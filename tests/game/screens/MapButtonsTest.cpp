// The campaign map's mission buttons as the player reads them: each carries its number in the
// episode, and the next mission to play wears the marker (a ring with an arrow), which a complete
// or a locked mission never does.
#include <gtest/gtest.h>

#include "screens/BtnMission.h"
#include "screens/ScrMap.h"
#include "screens/SelectMission.h"
#include "tests/game/screens/MenuScreenRig.h"

namespace {

// Opens the map straight on the missions of an episode, with these mission states.
ScrMap* mapWith(MenuScreenRig& rig, int episode, const std::vector<int>& levels) {
    for (std::size_t i = 0; i < levels.size(); ++i) GV::levels[i] = levels[i];
    GV::settings[4] = 1;  // the City is open
    GV::episode = episode;
    return rig.show<ScrMap>("Map");
}

// Jungle states (missions 0-9) followed by City states (10-19).
std::vector<int> states(std::vector<int> jungle, std::vector<int> city) {
    jungle.insert(jungle.end(), city.begin(), city.end());
    return jungle;
}

TEST(MapButtons, EveryButtonShowsItsNumberOneToTenInBothEpisodesAndEveryState) {
    const auto levels = states({2, 2, 2, 1, 0, 0, 0, 0, 0, 0}, {2, 1, 1, 1, 1, 1, 1, 1, 1, 2});
    for (int width : {760, 1083}) {
        MenuScreenRig rig(width);
        ScrMap* map = mapWith(rig, 0, levels);
        ASSERT_NE(map, nullptr);
        auto& panel = *map->_screen_missions;
        for (int episode : {0, 1}) {
            GV::episode = episode;  // as a tap on the episode's box sets it
            panel.select(episode);
            for (std::size_t i = 0; i < 10; ++i) {
                SCOPED_TRACE("width " + std::to_string(width) + " episode " +
                             std::to_string(episode) + " button " + std::to_string(i));
                const BtnMission& b = *panel._btn[i];
                ASSERT_NE(b._numTxt, nullptr);
                EXPECT_EQ(b._numTxt->text(), std::to_string(i + 1));
                EXPECT_EQ(b._numTxt->fontName(), "FONT");
                EXPECT_TRUE(b._numTxt->visible);
                // On the button's face, over its picture, and not touchable.
                const eng::Rect face = b.getBounds(nullptr);
                const eng::Rect label = b._numTxt->getBounds(nullptr);
                EXPECT_GE(label.x, face.x - 0.5);
                EXPECT_LE(label.x + label.width, face.x + face.width + 0.5);
                EXPECT_GE(label.y, face.y - 0.5);
                EXPECT_LE(label.y + label.height, face.y + face.height + 0.5);
                EXPECT_FALSE(b._numTxt->touchable);
                const eng::Rect glyphs = b._numTxt->textBounds();
                EXPECT_LE(glyphs.width, b._numTxt->boxWidth());
                const int state = GV::levels[static_cast<std::size_t>(10 * episode) + i];
                EXPECT_EQ(b._numTxt->color(),
                          state == 0 ? BtnMission::kLockedColor : 0xffffffu);
            }
        }
    }
}

struct NextCase {
    const char* what;
    int episode;
    std::vector<int> levels;
    int next;  // position 0..9 of the marked mission, -1 for none
};
const NextCase kNextCases[] = {
    {"a fresh start: the first Jungle mission", 0, states({1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {}), 0},
    {"Jungle half won", 0, states({2, 2, 2, 2, 2, 2, 1, 0, 0, 0}, {}), 6},
    {"a replayed mission opens nothing new", 0, states({2, 2, 1, 0, 0, 0, 0, 0, 0, 0}, {}), 2},
    {"the whole Jungle won", 0, states({2, 2, 2, 2, 2, 2, 2, 2, 2, 2}, {}), -1},
    {"nothing open at all", 0, states({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {}), -1},
    {"the City all open", 1, states({2, 2, 2, 2, 2, 2, 2, 2, 2, 2}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}),
     0},
    {"the City's first four won", 1,
     states({2, 2, 2, 2, 2, 2, 2, 2, 2, 2}, {2, 2, 2, 2, 1, 1, 1, 1, 1, 1}), 4},
    {"the City won out of order", 1,
     states({2, 2, 2, 2, 2, 2, 2, 2, 2, 2}, {2, 1, 2, 2, 1, 1, 1, 1, 1, 2}), 1},
    {"the City all won", 1, states({2, 2, 2, 2, 2, 2, 2, 2, 2, 2}, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2}),
     -1},
};

TEST(MapButtons, TheMarkerStandsOnTheFirstOpenMissionOnly) {
    for (const NextCase& c : kNextCases) {
        SCOPED_TRACE(c.what);
        MenuScreenRig rig;
        std::vector<int> levels = c.levels;
        levels.resize(20, 1);
        ScrMap* map = mapWith(rig, c.episode, levels);
        ASSERT_NE(map, nullptr);
        const SelectMission& panel = *map->_screen_missions;
        EXPECT_EQ(panel.nextPosition(), c.next);
        EXPECT_EQ(panel._next->visible, c.next >= 0);
        if (c.next < 0) continue;
        const BtnMission& marked = *panel._btn[static_cast<std::size_t>(c.next)];
        EXPECT_EQ(GV::levels[static_cast<std::size_t>(marked.missionNumber())], 1);
        EXPECT_EQ(marked._texName, "btn_mission0001");  // the open picture stays as it is
        EXPECT_DOUBLE_EQ(panel._next->x, marked.x);
        EXPECT_DOUBLE_EQ(panel._next->y, marked.y);
        // Under the buttons, so it never covers a number, and it lets taps through.
        EXPECT_LT(panel.getChildIndex(panel._next.get()), panel.getChildIndex(&marked));
        EXPECT_FALSE(panel._next->touchable);
    }
}

// The marker follows the episode the panel shows, also when the same panel switches episodes
// (back to the episodes and into the other one).
TEST(MapButtons, TheMarkerMovesWithTheEpisodeShown) {
    MenuScreenRig rig;
    ScrMap* map =
        mapWith(rig, 0, states({2, 2, 2, 1, 0, 0, 0, 0, 0, 0}, {2, 2, 1, 1, 1, 1, 1, 1, 1, 1}));
    ASSERT_NE(map, nullptr);
    auto& panel = *map->_screen_missions;
    EXPECT_EQ(panel.nextPosition(), 3);
    GV::episode = 1;  // as a tap on the City's box sets it
    panel.select(1);
    EXPECT_EQ(panel.nextPosition(), 2);
    GV::episode = 0;
    panel.select(0);
    EXPECT_EQ(panel.nextPosition(), 3);
}

// Drawn by the real renderer: the marker's ring shows beside the marked button, in the game's
// yellow, and beside no other button.
TEST(MapButtons, TheRendererDrawsTheRingAroundTheMarkedButtonAlone) {
    for (int width : {760, 1083}) {
        SCOPED_TRACE(width);
        MenuScreenRig rig(width);
        ScrMap* map =
            mapWith(rig, 0, states({2, 2, 2, 2, 2, 2, 1, 0, 0, 0}, {}));
        ASSERT_NE(map, nullptr);
        auto& display = rig.h.display();
        display.render();
        const eng::Matrix toOutput = display.stageToOutput();
        auto ringPixel = [&](const BtnMission& b) {
            const eng::Rect r = b.getBounds(nullptr);
            // Straight left of the button's middle, on the ring (27 px out), clear of the badge.
            const eng::Point p = toOutput.transform({r.x + r.width / 2 - 27, r.y + r.height / 2});
            const std::uint32_t c = display.pixel(static_cast<int>(p.x), static_cast<int>(p.y));
            const int red = (c >> 16) & 0xff, green = (c >> 8) & 0xff, blue = c & 0xff;
            return red > 200 && green > 150 && blue < 110;
        };
        for (std::size_t i = 0; i < 10; ++i)
            EXPECT_EQ(ringPixel(*map->_screen_missions->_btn[i]), i == 6) << "button " << i;
    }
}

}  // namespace
