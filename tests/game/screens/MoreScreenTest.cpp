/*
 * Checks the overlay that advertises two other games: what its pictures open, when its buttons
 * start to answer, and how its texts and layout follow language and width. Addresses come from
 * DeploySettings, which Deployment swaps for the length of a test, while the harness records
 * opened addresses instead of needing a browser. Tests declare the Deployment before the rig, so
 * the addresses are in force when the game boots and are put back after the game is gone.
 */
#include <gtest/gtest.h>

#include "core/DeploySettings.h"
#include "engine/core/Log.h"
#include "screens/ScrMore.h"
#include "tests/game/screens/MenuScreenRig.h"

namespace {

// Puts a deployment's addresses in force for one test.
struct Deployment {
    // Starts from the settings in force and replaces just the two addresses, so the other settings
    // keep their values during the test.
    explicit Deployment(const std::string& first, const std::string& second)
        : saved(DeploySettings::current()) {
        DeploySettings s = saved;
        s.moreGame1Url = first;
        s.moreGame2Url = second;
        DeploySettings::use(s);
    }
    // Runs also when a failed ASSERT leaves the test early, so one test's addresses don't leak
    // into the next.
    ~Deployment() { DeploySettings::use(saved); }
    // A copy by value, taken before the swap.
    DeploySettings saved;
};

TEST(MoreScreen, GamePicturesOpenTheirPagesSilentlyAndLeaveTheOverlayOpen) {
    Deployment d("https://example.test/one", "https://example.test/two");
    MenuScreenRig rig;
    auto* more = rig.overlay<ScrMore>("More");
    ASSERT_NE(more, nullptr);
    // A weak pointer, so the test itself doesn't keep the overlay alive and the last check can
    // accept either a freed screen or a detached one.
    const std::weak_ptr<ScrBase> held = rig.sm().screen2;
    // Forgets the sounds made so far, so that the click counts below start from zero.
    rig.h.audio().clearRecords();
    ASSERT_TRUE(rig.press("game1"));
    EXPECT_EQ(rig.sm().screen2.get(), more);
    ASSERT_TRUE(rig.press("game2"));
    ASSERT_TRUE(rig.press("game1"));
    // The list holds the addresses in the order of the taps, with the repeated game1 kept as a
    // third entry.
    EXPECT_EQ(rig.h.openedUrls(),
              (std::vector<std::string>{"https://example.test/one", "https://example.test/two",
                                        "https://example.test/one"}));
    EXPECT_EQ(rig.played("click"), 0);
    EXPECT_EQ(rig.sm().overlayName(), "More");

    ASSERT_TRUE(rig.press("close"));
    EXPECT_EQ(rig.played("click"), 1);
    EXPECT_EQ(rig.sm().screen2, nullptr);
    EXPECT_EQ(rig.sm().overlayName(), "");
    if (auto kept = held.lock()) EXPECT_EQ(kept->parent(), nullptr);  // freed, or off the stage
}

TEST(MoreScreen, NothingAnswersWhileTheBoardSlidesIn) {
    Deployment d("https://example.test/one", "https://example.test/two");
    MenuScreenRig rig;
    // Passing false skips the 0.25 s wait, so the test starts with the board at the beginning of
    // its slide.
    auto* more = rig.overlay<ScrMore>("More", false);
    ASSERT_NE(more, nullptr);
    for (int f = 0; f < 10; ++f) {  // 0.2 s is twelve frames
        rig.h.step();
        // The result is ignored on purpose: a button may be found and tapped, but the checks after
        // the loop ask whether anything came of it.
        for (const char* b : {"game1", "game2", "close"}) rig.press(b);
    }
    EXPECT_FALSE(more->ready());
    EXPECT_TRUE(rig.h.openedUrls().empty());
    EXPECT_EQ(rig.sm().screen2.get(), more);
    // Ten frames plus these three make 13, one more than the slide's twelve.
    rig.h.step(3);
    EXPECT_TRUE(more->ready());
    EXPECT_NEAR(more->_sprite->y, GV::cent_Y, 1e-9);
    ASSERT_TRUE(rig.press("game2"));
    EXPECT_EQ(rig.h.openedUrls(), std::vector<std::string>{"https://example.test/two"});
}

TEST(MoreScreen, AMissingAddressIsLoggedOnceAndOpensNothing) {
    Deployment d("", "https://example.test/two");
    MenuScreenRig rig;
    rig.overlay<ScrMore>("More");
    // Created after the overlay has opened, so the count of one line below covers the taps alone.
    eng::LogCapture log;
    ASSERT_TRUE(rig.press("game1"));
    EXPECT_TRUE(rig.h.openedUrls().empty());
    // An ASSERT, because the next line reads the first entry and would run past an empty list.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("first game"), std::string::npos);
    EXPECT_EQ(rig.sm().overlayName(), "More");
    // The missing first address must not disable the second game.
    ASSERT_TRUE(rig.press("game2"));
    EXPECT_EQ(rig.h.openedUrls(), std::vector<std::string>{"https://example.test/two"});
}

TEST(MoreScreen, HeadingInEitherLanguageAndTheBoardFitsEveryWidth) {
    for (int w : kWidths) {
        // 1 is English and 2 Russian; 5 stands for a value without texts of its own, for which the
        // English heading is expected.
        for (int lang : {1, 2, 5}) {
            SCOPED_TRACE("width " + std::to_string(w) + " language " + std::to_string(lang));
            MenuScreenRig rig(w);
            GV::settings[2] = lang;
            auto* more = rig.overlay<ScrMore>("More");
            ASSERT_NE(more, nullptr);
            EXPECT_EQ(more->_nameTxt->text(), lang == 2 ? "Наши игры" : "Our games");
            const eng::Rect board = more->_sprite->getBounds(nullptr);
            EXPECT_NEAR(board.x + board.width / 2, GV::cent_X, 0.5);
            EXPECT_EQ(overflows(*more->_sprite, board), std::vector<std::string>{});
            // The close button at the header's right end, the two games one above the other.
            const eng::Rect close = more->_btnBack->getBounds(nullptr);
            const eng::Rect g1 = more->_game1->getBounds(nullptr);
            const eng::Rect g2 = more->_game2->getBounds(nullptr);
            EXPECT_GT(close.x, board.x + board.width - 80);
            EXPECT_LT(close.y + close.height, g1.y);
            EXPECT_LE(g1.y + g1.height, g2.y);
            EXPECT_NEAR(g1.x + g1.width / 2, GV::cent_X, 0.5);
            // The cover keeps the screen beneath from every tap.
            EXPECT_TRUE(more->_back->touchable);
            // The cover reaches 5 px past either side: at a stage width of 760 it runs from -5 to
            // 765.
            EXPECT_EQ(more->_back->getBounds(nullptr).x, -5);
            EXPECT_EQ(more->_back->getBounds(nullptr).width, GV::scr_X + 10);
        }
    }
}

}  // namespace

namespace {
// Each game's name stands on the dark band of its picture, left of the play badge, in the
// language in force; a change reaches it with the next translation.
TEST(MoreScreen, EachGameIsNamedOnItsPictureClearOfThePlayBadge) {
    struct Game {
        const char* english;
        const char* russian;
    };
    const Game games[] = {{"Sky Column", "Небесная колонна"}, {"Desert Column", "Колонна в пустыне"}};
    for (int w : {760, 1083}) {
        MenuScreenRig rig(w);
        // The overlay is built in English and then kept open for both languages. The second pass
        // therefore needs translate to change names that are already on the stage.
        GV::settings[2] = 1;
        auto* more = rig.overlay<ScrMore>("More");
        ASSERT_NE(more, nullptr);
        for (int lang : {1, 2}) {
            GV::settings[2] = lang;
            GV::SM->translate();
            for (int i = 0; i < 2; ++i) {
                SCOPED_TRACE("width " + std::to_string(w) + " language " + std::to_string(lang) +
                             " game " + std::to_string(i + 1));
                const auto& picture = i == 0 ? more->_game1 : more->_game2;
                const auto& name = i == 0 ? more->_gameTxt1 : more->_gameTxt2;
                ASSERT_NE(name, nullptr);
                EXPECT_EQ(name->text(), lang == 2 ? games[i].russian : games[i].english);
                const eng::Rect p = picture->getBounds(nullptr);
                const eng::Rect box = name->getBounds(nullptr);
                EXPECT_GE(box.x, p.x);
                // The name's box must end kBadgeW before the picture's right edge, which leaves
                // that strip to the play badge. The half pixel allows for rounding.
                EXPECT_LE(box.x + box.width, p.x + p.width - ScrMore::kBadgeW + 0.5);
                EXPECT_NEAR(box.y + box.height, p.y + p.height, 0.5);  // on the bottom band
                EXPECT_NEAR(box.height, ScrMore::kBandH, 0.5);
                // The box being in place isn't enough: the letters themselves must also fit its
                // width, in the longer Russian names too.
                EXPECT_LE(name->textBounds().width, name->boxWidth());
            }
        }
    }
}
}  // namespace
