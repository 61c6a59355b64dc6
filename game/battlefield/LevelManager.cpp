/*
 * Runs one mission: reads its level record, builds the battlefield column by column as the camera
 * moves, and decides win or loss. init_level checks the record first and only then lets buildStart
 * lay the columns that fill the screen. update then works in a fixed order: clock, front lines, a
 * new column, camera target, and last the camera movement or the win test. It shares row and loop
 * with create_row, which say what column comes next and where it goes. Once _isMission is cleared,
 * update does nothing until init_level sets it again.
 */
#include "battlefield/LevelManager.h"

#include <cmath>

#include "audio/MySound.h"
#include "battlefield/BackManager.h"
#include "battlefield/BackObj.h"
#include "core/GV.h"
#include "core/EmbeddedLevels.h"
#include "core/Game.h"
#include "enemies/EnBase.h"
#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "hud/Hand.h"
#include "hud/TaskScr.h"
#include "hud/TopMenu.h"
#include "hud/UnitScr.h"
#include "screens/ScreenManager.h"

namespace {

constexpr int kCell = 35;

std::string tileTexture(int v) {
    return (v < 10 ? "J_tiles000" : "J_tiles00") + std::to_string(v);
}

// Takes the first `n` entries off their layers and out of the list.
void dropOldest(std::vector<std::shared_ptr<eng::Image>>& tiles, std::size_t n) {
    n = std::min(n, tiles.size());
    for (std::size_t i = 0; i < n; ++i)
        if (tiles[i]) tiles[i]->removeFromParent(true);
    tiles.erase(tiles.begin(), tiles.begin() + static_cast<std::ptrdiff_t>(n));
}

void dropAll(std::vector<std::shared_ptr<eng::Image>>& tiles) {
    dropOldest(tiles, tiles.size());
}

eng::DisplayObject* asDisplay(const std::shared_ptr<IGameObject>& o) {
    return o ? o->displayObject() : nullptr;
}

}  // namespace

void LevelManager::init_level() {
    _isMission = true;
    _isMove = true;
    _isTime = false;
    GV::posX = 0;
    GV::enX = GV::cent_X;
    col = 0;
    row = 0;
    draw_point = -36;
    loop = 0;
    lastError.clear();
    loaded = false;

    // The whole record is read and checked before anything is built, so a refused level
    // leaves an empty battlefield behind.
    const std::string n = std::to_string(GV::mission);
    std::string source, fault;
    std::optional<LevelRecord> rec = missionRecord(GV::mission, source, fault);
    if (!rec) {
        _isMission = false;
        _isMove = false;
        lastError = source + ": " + fault;
        eng::Log::write("LevelManager: mission " + n + " not started: " + lastError);
        if (GV::SM) GV::SM->transition_screen("Map");
        return;
    }
    _myData = std::move(*rec);
    _income = _myData.income;
    loaded = true;
    buildStart();
}

// source is set before the read, so init_level can name the record in its error whatever goes
// wrong. An empty result means refused, with the reason in fault.
std::optional<LevelRecord> LevelManager::missionRecord(int mission, std::string& source,
                                                      std::string& fault) {
    const std::string n = std::to_string(mission);
    std::optional<LevelRecord> rec;
    if (GV::isDEV && GV::runtime && GV::runtime->isDesktop) {
        const std::string file = GV::looseLevelFile(mission);
        source = "level file " + file;
        auto text = GV::runtime->readTextFile(file);
        if (!text)
            fault = "cannot be read";
        else
            rec = LevelRecord::fromText(*text, &fault);
    } else {
        source = "level record level_" + n;
        const nlohmann::json* j = GV::assets ? GV::assets->getObject("level_" + n) : nullptr;
        if (!j) {
            fault = "is not packed";
            if (const std::string why = EmbeddedLevels::loadError(mission, GV::assets.get()); !why.empty())
                fault += " (" + why + ")";
        } else {
            rec = LevelRecord::fromJson(*j, &fault);
        }
    }
    return rec;
}

void LevelManager::buildStart() {
    // A screen 700 wide gives 20 + 2 = 22 columns, 770 px, so the right edge stays covered until
    // update adds the next one.
    visible_row = GV::scr_X / kCell + 2;
    max_row = _myData.width;
    posY = GV::grY - 8 * kCell;
    for (int i = 0; i < visible_row; ++i) create_row(i);
    // Columns still to stream in: create_row stops after max_row + 1 of them, so a level 100 wide
    // with 22 laid leaves 79, and the arrow covers its 219 in 79 steps of about 2.77. A divisor
    // below 1 gives a step of 0 instead of a division by zero.
    int divisor = max_row - visible_row + 1;
    arrowStep = divisor >= 1 ? 219.0 / divisor : 0.0;

    TaskScr::make(1, 0);
    // An entry of 0 means UnitScr has not been shown for this mission. It is set to 1 here, so a
    // later start skips it; the size test covers a shorter array.
    if (GV::mission >= 0 && GV::mission < 10 &&
        static_cast<std::size_t>(GV::mission) < GV::infoArr.size() &&
        GV::infoArr[static_cast<std::size_t>(GV::mission)] == 0) {
        GV::infoArr[static_cast<std::size_t>(GV::mission)] = 1;  // stored with the next save
        UnitScr::make(GV::mission);
    }
    _t = _myData.time;
    _timer = GV::real_time + 1000;
    if (GV::TM) GV::TM->calcTime(_t);
    GV::mon = _myData.money;
    if (GV::TM) GV::TM->addmoney(0);
    if (GV::mission == 0) Hand::make();
}

void LevelManager::create_row(int n) {
    Game* g = GV::game;
    col = 0;
    for (int r = 0; r < 8; ++r) {
        // The position comes from the running row and loop, not from n. When row starts again at
        // 0, loop has grown by the full length: with max_row 20 the next x is 735, right behind
        // column 20 at 700.
        const int x = kCell * row + loop;
        const int y = posY + kCell * col;
        auto tile = [&](int k, eng::Sprite* layer, std::vector<std::shared_ptr<eng::Image>>& list) {
            int v = _myData.cell(k, n, r);
            if (v > 0 && g && GV::assets) {
                auto img = std::make_shared<eng::Image>(GV::assets->getTexture(tileTexture(v)));
                img->x = x;
                img->y = y;
                img->touchable = false;
                if (layer) layer->addChild(img);
                list.push_back(img);
            } else {
                // Empty cells keep a null entry, so a column takes 8 places in each tile list and
                // update can drop exactly one column by count.
                list.push_back(nullptr);
            }
        };
        auto scenery = [&](int k, eng::Sprite* layer) {
            int v = _myData.cell(k, n, r);
            if (v <= 0 || !g) return;
            auto o = BackObj::make(x, y, v);
            if (layer) layer->addChild(o);
        };
        scenery(0, g ? g->lay_0.get() : nullptr);
        tile(1, g ? g->lay_1.get() : nullptr, _tiles1);
        tile(2, g ? g->lay_1.get() : nullptr, _tiles2);
        if (int v = _myData.cell(3, n, r); v > 0 && !createFromLevelCode(v, x, y))
            eng::Log::once("level-code:" + std::to_string(GV::mission) + ":" + std::to_string(v),
                           "LevelManager: mission " + std::to_string(GV::mission) +
                               ": unknown enemy code " + std::to_string(v) + " in column " +
                               std::to_string(n) + ", row " + std::to_string(r) + "; nothing placed");
        tile(4, g ? g->lay_5.get() : nullptr, _tiles3);
        scenery(5, g ? g->lay_6.get() : nullptr);
        col += 1;
    }
    row += 1;
    if (row > max_row) {
        _isMove = false;
        row = 0;
        loop += kCell * (max_row + 1);
    }
}

void LevelManager::update() {
    if (!_isMission) return;
    Game* g = GV::game;
    if (!g) return;
    const int heroes = g->heroes.length();

    // 1. The clock; its failure comes before the win test below.
    if (_isTime && _timer < GV::real_time) {
        _t -= 1;
        _timer = GV::real_time + 1000;
        if (GV::TM) GV::TM->calcTime(_t);
        if (_t == 0) {
            GV::isPlay = false;
            _isMission = false;
            if (GV::SM) GV::SM->open_screen("Fail");
            return;
        } else if (heroes > 0) {
            // Income is paid once per clock step and only with a hero on the field; with none and
            // less than 100 money the mission is lost.
            if (GV::TM) GV::TM->addmoney(_income);
        } else if (GV::mon < 100) {
            _isMission = false;  // the battlefield keeps running behind the result
            if (GV::SM) GV::SM->open_screen("Fail");
            return;
        }
    }
    if (!_isTime && heroes > 0) {
        _isTime = true;
        if (GV::sound) GV::sound->playMusic("game");
    }

    const double stageX = g->_stage ? g->_stage->x : 0;

    // 2. Enemy front line.
    double enX = -stageX + GV::scr_X;
    for (int i = g->enemies.length() - 1; i >= 0; --i)
        if (auto* d = asDisplay(g->enemies.objects[static_cast<std::size_t>(i)]); d && d->x < enX)
            enX = d->x;
    GV::enX = static_cast<int>(enX);

    // 3. Hero front line.
    double hX = -GV::posX;
    for (int i = heroes - 1; i >= 0; --i)
        if (auto* d = asDisplay(g->heroes.objects[static_cast<std::size_t>(i)]); d && d->x > hX)
            hX = d->x;
    GV::hX = static_cast<int>(hX);

    // 4. Streaming: at most one column per frame.
    // Only while the level still moves: after its last column there is nothing left to build.
    if (_isMove && stageX < draw_point) {
        // The mark starts at -36, so a stage x of -37 adds the first column and moves it to -71;
        // one more column then follows for each 35 px scrolled.
        draw_point -= kCell;
        if (GV::TM && GV::TM->_arrow) GV::TM->_arrow->x += arrowStep;
        dropOldest(_tiles1, 8);
        dropOldest(_tiles2, 8);
        dropOldest(_tiles3, 8);
        create_row(row);
    }

    // 5. Camera target: the frontmost hero a third of the screen from the left; never back.
    const double third = GV::scr_X / 3.0;
    for (int i = g->heroes.length() - 1; i >= 0; --i) {
        auto* d = asDisplay(g->heroes.objects[static_cast<std::size_t>(i)]);
        // With a width of 900, a hero at 500 sets posX to -200, which puts him 300 from the left.
        // A hero at 450 then changes nothing, as 450 is not above 200 + 300.
        if (d && d->x > -GV::posX + third) GV::posX = static_cast<int>(-(d->x - third));
    }

    // 6. Camera movement while columns remain; otherwise the win test.
    if (_isMove) {
        if (GV::BM) GV::BM->move();
    } else if (g->enemies.length() == 0) {
        // Enemies arrive with their columns, so an empty enemy list counts as a win only once the
        // last column is built.
        _isMission = false;
        if (GV::SM) GV::SM->open_screen("Complete");
    }
}

// Takes away the tiles only; scenery from create_row is held in the game's objs list and leaves
// through BackObj::free.
void LevelManager::free_level() {
    dropAll(_tiles1);
    dropAll(_tiles2);
    dropAll(_tiles3);
}
