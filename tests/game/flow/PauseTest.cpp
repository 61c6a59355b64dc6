// The pause overlay over a running mission, and the top bar under any overlay.
#include <fstream>

#include "FlowFixture.h"
#include "audio/MySound.h"
#include "engine/audio/RecordingAudio.h"
#include "hud/TopMenu.h"
#include "screens/ScrPause.h"

namespace {
// Brings a mission to the point where its clock runs, lays an overlay over it, and checks what
// stands still, what resumes and which taps get through. Most tests call playing() first, note
// values such as GV::mon, GV::LM->_t or the number of heroes, act, and compare. Boards slide in
// and do not answer until they arrive, so tests step some time before using their buttons. The
// fixture's press() also steps and waits out fades, while h->press() only presses.
struct PauseTest : FlowTest {
    // Mission 0 with its clock running: one unit bought, its card already seen.
    void playing() {
        GV::infoArr[0] = 1;
        h->startMission(0);
        GV::mon = 1000;
        ASSERT_TRUE(h->press("unit0"));
        h->stepSeconds(2.5);
        ASSERT_TRUE(GV::LM->_isTime);
    }
    // Counts only records from index from onward, so a caller can note the log's size and leave
    // out earlier starts of the same track.
    int musicStarts(const std::string& track, std::size_t from) {
        int n = 0;
        const auto& r = h->audio().records();
        for (std::size_t i = from; i < r.size(); ++i)
            n += r[i].kind == eng::RecordingAudio::Kind::Music && r[i].name == track;
        return n;
    }
    eng::Rect continueButton() {
        auto* p = dynamic_cast<ScrPause*>(GV::SM->screen2.get());
        // Without a pause overlay the result is an empty rectangle, so a caller must check the
        // width before tapping.
        return p ? p->_btnContinue->getBounds(nullptr) : eng::Rect{};
    }
};
}  // namespace

TEST_F(PauseTest, NoSecondOfClockOrIncomePassesWhilePaused) {
    playing();
    const int t = GV::LM->_t, mon = GV::mon, clock = GV::real_time;
    ASSERT_TRUE(h->press("pause"));
    EXPECT_EQ(shown(), "Pause");
    EXPECT_FALSE(GV::isPlay);
    h->stepSeconds(5);
    EXPECT_EQ(GV::LM->_t, t);
    EXPECT_EQ(GV::mon, mon);
    EXPECT_EQ(GV::real_time, clock);
    press("Pause.continue");
    EXPECT_TRUE(GV::isPlay);
    // 1.05 s is 63 frames, and press() has taken one more: 64 frames at 60 a second are about 1067
    // ms. The tolerance of 40 is a little over two frames, and the countdown loses exactly one
    // second.
    h->stepSeconds(1.05);
    // The clock goes on from where it stood, not from where the wall clock is.
    EXPECT_NEAR(GV::real_time, clock + 1067, 40);
    EXPECT_EQ(GV::LM->_t, t - 1);
}

TEST_F(PauseTest, ContinueTappedTwiceResumesOnceAndBringsTheBattleMusicBack) {
    playing();
    ASSERT_EQ(h->audio().currentMusic(), "game");
    ASSERT_TRUE(h->press("pause"));
    EXPECT_EQ(h->audio().currentMusic(), "menu");
    h->stepSeconds(0.1);
    h->press("Pause.continue");  // the board is still sliding in: its buttons do not answer yet
    EXPECT_EQ(GV::SM->overlayName(), "Pause");
    h->stepSeconds(0.2);
    const auto from = h->audio().records().size();
    // Taken before the first tap, because that tap closes the overlay and the button can no longer
    // be found. Tapping by position lets the second tap land on whatever is then beneath.
    const eng::Rect r = continueButton();
    ASSERT_GT(r.width, 0);
    const int mon = GV::mon;
    const auto heroes = GV::game->heroes.length();
    h->tap(r.x + r.width / 2, r.y + r.height / 2);
    h->tap(r.x + r.width / 2, r.y + r.height / 2);
    EXPECT_EQ(GV::SM->overlayName(), "");
    EXPECT_EQ(GV::SM->screen2, nullptr);
    EXPECT_TRUE(GV::isPlay);
    EXPECT_EQ(musicStarts("game", from), 1);
    EXPECT_EQ(h->audio().currentMusic(), "game");
    EXPECT_EQ(GV::mon, mon);  // the second tap reached nothing beneath
    EXPECT_EQ(GV::game->heroes.length(), heroes);
}

TEST_F(PauseTest, ContinueBeforeTheClockRunsKeepsTheMenuTrack) {
    GV::infoArr[0] = 1;
    // No unit is bought, unlike in playing(), so the battle track has not begun and resuming must
    // not start it early.
    h->startMission(0);
    GV::TM->pause_game();
    ASSERT_EQ(shown(), "Pause");
    h->stepSeconds(0.3);
    press("Pause.continue");
    EXPECT_TRUE(GV::isPlay);
    EXPECT_EQ(h->audio().currentMusic(), "menu");
}

TEST_F(PauseTest, QuitRecordsNothingAndShowsTheMapOfTheEpisode) {
    playing();
    // These are copies, so later changes to the globals cannot alter what they are compared with.
    const auto levels = GV::levels, best = GV::scr_arr;
    const int scr = GV::scr;
    const std::string file = h->storeDir() + "/MySaveWEN03.json";
    std::ifstream in(file, std::ios::binary);
    // The save is compared byte for byte, so a change to any stored value would show, not just to
    // levels or scores.
    const std::string before((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(h->press("pause"));
    h->stepSeconds(0.3);
    press("Pause.quit");
    h->stepSeconds(0.7);
    EXPECT_EQ(shown(), "Map");
    EXPECT_EQ(GV::levels, levels);
    EXPECT_EQ(GV::scr_arr, best);
    EXPECT_EQ(GV::scr, scr);
    EXPECT_EQ(GV::game->heroes.length(), 0);
    std::ifstream again(file, std::ios::binary);
    const std::string after((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>());
    EXPECT_EQ(after, before);
}

TEST_F(PauseTest, TheTopBarDoesNothingUnderAnOverlay) {
    struct Case {
        const char* name;
        // A plain function pointer takes only lambdas without captures, so the fixture is passed
        // in as an argument.
        void (*open)(PauseTest&);
    };
    const Case cases[] = {
        {"paused", [](PauseTest& t) { t.h->press("pause"); }},
        {"won", [](PauseTest& t) { t.win(30); }},
        {"lost", [](PauseTest& t) { t.lose(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        playing();
        c.open(*this);
        h->stepSeconds(1.2);  // every board has arrived
        const std::string over = shown();
        const int mon = GV::mon;
        const auto heroes = GV::game->heroes.length();
        // The results are ignored on purpose, as a refused press is fine; what counts is that
        // overlay, money and heroes stay as they were.
        for (const char* b : {"unit0", "pause", "support0"}) h->press(b);
        h->step();
        EXPECT_EQ(shown(), over);
        EXPECT_GE(GV::mon, mon);  // nothing bought (income may still come in on a won field)
        EXPECT_EQ(GV::game->heroes.length(), heroes);
        // Under an overlay the top bar's names are not offered at all.
        for (const auto& n : h->pressableNames()) EXPECT_NE(n.find('.'), std::string::npos) << n;
        // Takes away the overlay and then clears the field, so the next case's playing() starts
        // afresh.
        GV::SM->free_screen();
        GV::game->free_level();
    }
}

TEST_F(PauseTest, APauseCannotOpenOnceTheMissionHasEnded) {
    playing();
    win(30);
    // Calls the method directly instead of pressing the button, so the refusal must come from
    // pause_game() or what it calls, not from a covered top bar.
    GV::TM->pause_game();
    EXPECT_EQ(shown(), "Complete");
}
