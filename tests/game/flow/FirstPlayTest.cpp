// A first play through the real screens, and the same progress after a second start.
#include <fstream>
#include <stdexcept>
#include <sstream>

#include "FlowFixture.h"
#include "hud/TopMenu.h"
#include "persistence/MySaveGame.h"
#include "screens/ScrMap.h"
#include "screens/ScrTitle.h"

namespace {
ScrMap& mapScreen() {
    auto* m = dynamic_cast<ScrMap*>(GV::SM->screen.get());
    // A failure, not a crash, when the map is not shown (gtest reports the exception).
    if (!m) throw std::runtime_error("the map is not the screen shown");
    return *m;
}
std::string missionTexture(int position) {
    return mapScreen()._screen_missions->_btn[static_cast<std::size_t>(position)]->_texName;
}
// The stored record as the next start will read it.
nlohmann::json stored(const std::string& folder) {
    std::ifstream in(folder + "/MySaveWEN03.json");
    std::stringstream ss;
    ss << in.rdbuf();
    auto file = nlohmann::json::parse(ss.str(), nullptr, false);
    if (file.is_discarded() || !file.contains("myJson")) return {};
    return nlohmann::json::parse(file["myJson"].get<std::string>(), nullptr, false);
}
}  // namespace

TEST_F(FlowTest, FirstPlayFromTheTitleToTheSecondMissionAndBackAfterARestart) {
    ASSERT_EQ(shown(), "Title");
    EXPECT_EQ(GV::settings[3], 0);

    press("Title.play");
    ASSERT_EQ(shown(), "Intro");
    // The flag is on the device before the intro is even shown.
    EXPECT_EQ(stored(store)["settings"][3], 1);

    press("Intro.skip");
    ASSERT_EQ(shown(), "Map");
    EXPECT_EQ(mapScreen()._state, "episodes");
    EXPECT_EQ(mapScreen()._scoreTxt->text(), "Total score: 0");
    EXPECT_EQ(mapScreen()._btnEp_1->_numComplete->text(), "0/10 complete");
    EXPECT_EQ(mapScreen()._btnEp_2->_numComplete->text(), "0/10 complete");
    EXPECT_NE(mapScreen()._btnEp_2->_lock, nullptr);

    press("Map.episode0");
    EXPECT_EQ(mapScreen()._state, "move");
    h->stepSeconds(0.7);
    EXPECT_EQ(mapScreen()._state, "missions");
    EXPECT_EQ(GV::episode, 0);
    // Only the first mission is open: a tap on the second does nothing at all.
    const auto soundsBefore = h->audio().soundsPlayed().size();
    press("Map.mission1");
    EXPECT_EQ(shown(), "Map");
    EXPECT_EQ(h->audio().soundsPlayed().size(), soundsBefore);

    press("Map.mission0");
    ASSERT_EQ(shown(), "Game");
    EXPECT_EQ(GV::mission, 0);
    EXPECT_TRUE(GV::isPlay);

    win(40);
    ASSERT_EQ(shown(), "Complete");
    auto* done = dynamic_cast<ScrComplete*>(GV::SM->screen2.get());
    ASSERT_NE(done, nullptr);
    // Recorded at once, before any count-up.
    EXPECT_EQ(GV::levels[0], 2);
    EXPECT_EQ(GV::levels[1], 1);
    EXPECT_EQ(GV::scr_arr[0], 200);
    EXPECT_EQ(stored(store)["scr_arr"][0], 200);
    EXPECT_EQ(done->_bestTxt->text(), "0");  // the best before this win
    EXPECT_EQ(done->_scrTxt->text(), "0");

    // The count-up: 5 points every third frame, the top bar's clock running down with it.
    h->stepSeconds(1.0);
    h->step(3 * 10);
    const int shownScore = std::stoi(done->_scrTxt->text());
    EXPECT_GT(shownScore, 0);
    EXPECT_LT(shownScore, 200);
    EXPECT_EQ(shownScore % 5, 0);
    EXPECT_EQ(GV::LM->_t, 40 - shownScore / 5);
    h->step(3 * 40);
    EXPECT_EQ(done->_scrTxt->text(), "200");
    EXPECT_EQ(done->_bestTxt->text(), "200");
    EXPECT_EQ(GV::TM->_timer->text(), "00:00");

    press("Complete.board");
    ASSERT_EQ(shown(), "Map");
    EXPECT_EQ(mapScreen()._state, "missions");  // the episode just played
    EXPECT_EQ(missionTexture(0), "btn_mission0002");
    EXPECT_EQ(missionTexture(1), "btn_mission0001");
    EXPECT_EQ(missionTexture(2), "btn_mission0000");
    EXPECT_EQ(mapScreen()._scoreTxt->text(), "Total score: 200");
    EXPECT_EQ(GV::scr, 200);

    // A second start on the same device: no intro, the same map.
    boot();
    ASSERT_EQ(shown(), "Title");
    press("Title.play");
    ASSERT_EQ(shown(), "Map");
    EXPECT_EQ(mapScreen()._scoreTxt->text(), "Total score: 200");
    EXPECT_EQ(mapScreen()._btnEp_1->_numComplete->text(), "1/10 complete");
    press("Map.episode0");
    h->stepSeconds(0.7);
    EXPECT_EQ(missionTexture(0), "btn_mission0002");
    EXPECT_EQ(missionTexture(1), "btn_mission0001");
    EXPECT_EQ(missionTexture(2), "btn_mission0000");
}
