// A real mission played through the top bar with every hero kind and every support strike,
// against the level's own enemies: the unit lists stay consistent the whole time.
#include "tests/game/heroes/Battle.h"

namespace {

// Every listed hero is live and in its class list, and the counts shown match the lists.
void expectConsistent(int frame) {
    int listed = 0;
    for (int c = 0; c < 8; ++c) {
        ASSERT_EQ(GV::TM->_numArr[c], static_cast<int>(GV::her_arr[c].size()))
            << "class " << c << " frame " << frame;
        for (const auto& hero : GV::her_arr[c]) {
            ASSERT_FALSE(hero->_isFree) << "frame " << frame;
            ASSERT_EQ(hero->_index, c);
        }
        listed += static_cast<int>(GV::her_arr[c].size());
    }
    ASSERT_EQ(listed, GV::game->heroes.length()) << "frame " << frame;
    for (int c = 0; c < 8; ++c)
        for (const auto& e : GV::en_arr[c]) ASSERT_FALSE(e->_isFree) << "frame " << frame;
}

}  // namespace

TEST(MissionPlay, AllKindsAndStrikesAgainstARealLevel) {
    Harness h;
    h.startMission(19);  // the last city mission: no unit card covers the bar
    ASSERT_TRUE(GV::isPlay);
    GV::mon = 100000;
    GV::TM->addmoney(0);
    const char* buys[] = {"unit0", "unit1", "unit2", "unit3", "unit4", "unit5", "unit6"};
    int bought = 0, frame = 0;
    for (; frame < 60 * 90 && GV::isPlay; ++frame) {
        if (frame % 40 == 0 && bought < 21) {
            const int before = GV::game->heroes.length();
            ASSERT_TRUE(h.press(buys[bought % 7])) << buys[bought % 7];
            ASSERT_EQ(GV::game->heroes.length(), before + 1) << buys[bought % 7];
            ++bought;
        }
        if (frame == 600) {
            EXPECT_TRUE(h.press("support0"));
        } else if (frame == 900) {
            EXPECT_TRUE(h.press("support1"));
        } else if (frame == 1200) {
            EXPECT_TRUE(h.press("support2"));
        }
        h.step();
        expectConsistent(frame);
        if (testing::Test::HasFatalFailure()) return;
    }
    EXPECT_EQ(bought, 21);
    GV::game->free_level();
    for (int c = 0; c < 8; ++c) {
        EXPECT_TRUE(GV::her_arr[c].empty());
        EXPECT_EQ(GV::TM->_numArr[c], 0);
    }
    EXPECT_TRUE(GV::game->objs.objects.empty());
}
