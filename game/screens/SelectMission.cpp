/*
 * Builds the map panel once and refills it for each chosen episode. select swaps the map picture,
 * updates the ten buttons and then sets the marker on the first mission whose level is 1.
 * nextPosition reads the answer back from the marker's place, so it holds for the last select and
 * does not look at progress again.
 */
#include "screens/SelectMission.h"

#include "core/GV.h"
#include "engine/assets/AssetManager.h"
#include "screens/Progress.h"
#include "screens/ScreenArt.h"

namespace {
// Measured from the map picture's corner. The picture sits at (10, 10) in the panel, so {58, 81}
// puts a button at (68, 91).
constexpr std::array<SelectMission::Point, 10> kPoints = {{{58, 81},
                                                           {62, 158},
                                                           {128, 204},
                                                           {137, 108},
                                                           {215, 58},
                                                           {234, 175},
                                                           {285, 115},
                                                           {405, 49},
                                                           {374, 125},
                                                           {384, 201}}};
}  // namespace

const std::array<SelectMission::Point, 10> SelectMission::_posArr0 = kPoints;
const std::array<SelectMission::Point, 10> SelectMission::_posArr1 = kPoints;
const std::array<SelectMission::Point, 10> SelectMission::_posArr2 = kPoints;

SelectMission::SelectMission(double px, double py) {
    x = px;
    y = py;
    ScreenArt::panel(*this, 0, 0, kWidth, kHeight);
    if (GV::assets) frames_ = GV::assets->getTextures("Map");
    _map = std::make_shared<eng::Image>(frames_.empty() ? ScreenArt::tex("Map0000") : frames_[0]);
    _map->x = 10;
    _map->y = 10;
    _map->touchable = false;
    addChild(_map);
    // Added before the buttons, so the marker lies beneath them.
    _next = ScreenArt::image("btn_mission_next0000");
    _next->touchable = false;
    _next->visible = false;
    addChild(_next);
    for (int i = 0; i < 10; ++i) {
        _btn[static_cast<std::size_t>(i)] = std::make_shared<BtnMission>(i);
        addChild(_btn[static_cast<std::size_t>(i)]);
        _btn[static_cast<std::size_t>(i)]->init(kPoints[static_cast<std::size_t>(i)].x + 10,
                                                kPoints[static_cast<std::size_t>(i)].y + 10);
    }
    // Comes last because select uses the map, the marker and all ten buttons.
    select(0);
}

void SelectMission::select(int episode) {
    _num = episode;
    const auto& table = episode == 1 ? _posArr1 : episode == 2 ? _posArr2 : _posArr0;
    // An episode without a frame keeps the picture shown before, while the buttons are still
    // updated.
    if (episode >= 0 && static_cast<std::size_t>(episode) < frames_.size())
        _map->setTexture(frames_[static_cast<std::size_t>(episode)]);
    for (std::size_t i = 0; i < 10; ++i) _btn[i]->update(table[i].x + 10, table[i].y + 10);
    // The first open mission is the one to play next; later open ones (the City opens all ten
    // at once) are choices, and complete ones have been played.
    _next->visible = false;
    for (const auto& b : _btn) {
        // If the first two missions are not at level 1 and the third and fourth are, the marker
        // goes to the third.
        if (Progress::level(b->missionNumber()) != 1) continue;
        _next->x = b->x;
        _next->y = b->y;
        _next->visible = true;
        break;
    }
}

int SelectMission::nextPosition() const {
    if (!_next || !_next->visible) return -1;
    // Exact comparison works because select copied these very coordinates from the button.
    for (const auto& b : _btn)
        if (b->x == _next->x && b->y == _next->y) return b->_num;
    return -1;
}

void SelectMission::free() {
    for (auto& b : _btn)
        if (b) b->free();
    removeChildren(true);
    removeFromParent(true);
}
