/*
 * Checks the two mission intros and the closing screen on a game booted headless by MenuScreenRig.
 * The intro tests run from one table, so the same checks cover both screens through the single
 * class ScrIntro. A test boots a rig, sets language or episode in GV, shows the screen and then
 * reads its display objects directly. That order matters: the text is chosen when the screen is
 * built, and show returns only after the fade, when the picture cycle is already 0.6 s old.
 */
#include <gtest/gtest.h>

#include "screens/ScrEnd.h"
#include "screens/ScrIntro.h"
#include "screens/ScrIntro2.h"
#include "tests/game/screens/MenuScreenRig.h"

namespace {

struct IntroCase {
    const char* name;
    int first;  // the first of its three pictures
    const char* english;
    const char* russian;
};
// The name is both the screen name given to show and the suffix of the test's name. The two intros
// share one six-frame clip: Intro plays frames 0 to 2 and Intro2 frames 3 to 5. The space after
// each line break is part of the expected text.
const IntroCase kIntros[] = {
    {"Intro", 0, "Criminals abducted 10 missiles.\n You must return them.",
     "С военного склада похищены 10 ракет.\n Ваша задача вернуть их."},
    {"Intro2", 3, "Criminals abducted 10 presidents.\n You must free them.",
     "Похищены 10 президентов.\n Ваша задача освободить их."},
};

class IntroScreens : public ::testing::TestWithParam<IntroCase> {};

// Samples the cycle just before and just after a change instead of on it, so rounding of frame
// times can't decide the result. The speaker is on frame 0 while a picture shows and on frame 1 in
// the gaps.
TEST_P(IntroScreens, PicturesCycleThroughTheirThreeFramesWithTheSpeakerTalking) {
    const IntroCase& c = GetParam();
    MenuScreenRig rig;
    auto* intro = rig.show<ScrIntro>(c.name);
    ASSERT_NE(intro, nullptr);
    ASSERT_EQ(intro->_frame->numFrames(), 6);
    // The fade back from black has run; the cycle started on activation, before it.
    struct Step {
        double at;  // seconds after activation
        bool shown;
        int picture;  // relative to the intro's first
        int speaker;
    };
    // Picture 0 appears between 0.95 and 1.05 s and goes between 3.95 and 4.05 s. The frame number
    // moves on as the picture hides, so at 4.05 s the hidden clip already stands on picture 1. At
    // 11.05 s it has wrapped from picture 2 back to 0.
    const Step steps[] = {
        {0.95, false, 0, 1}, {1.05, true, 0, 0}, {3.95, true, 0, 0}, {4.05, false, 1, 1},
        {4.55, true, 1, 0},  {8.05, true, 2, 0},  {11.05, false, 0, 1}, {11.55, true, 0, 0},
    };
    // Activation happened when the fade reached black; the fade back took 0.6 s more.
    double now = 0.6;
    for (const Step& s : steps) {
        // Steps only the difference, since the times count from activation: the first wait is 0.95
        // - 0.6 = 0.35 s. The table must stay in ascending order.
        if (s.at > now) rig.h.stepSeconds(s.at - now);
        now = s.at;
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(s.at) + " s");
        EXPECT_EQ(intro->_frame->visible, s.shown);
        // For Intro2 the third picture is 3 + 2 = frame 5, the last of the clip.
        EXPECT_EQ(intro->_frame->currentFrame(), c.first + s.picture);
        EXPECT_EQ(intro->_man->currentFrame(), s.speaker);
    }
}

TEST_P(IntroScreens, TheLineFollowsTheLanguageAtTheTimeItIsBuilt) {
    const IntroCase& c = GetParam();
    struct Lang {
        int slot;
        const char* text;
    };
    const Lang langs[] = {{1, c.english}, {2, c.russian}, {7, c.english}};  // unknown: English
    for (const Lang& l : langs) {
        MenuScreenRig rig;
        // Has to come before show, because the line is picked while the screen is being built.
        GV::settings[2] = l.slot;
        auto* intro = rig.show<ScrIntro>(c.name);
        ASSERT_NE(intro, nullptr);
        EXPECT_EQ(intro->_txt->text(), l.text) << "language " << l.slot;
        GV::settings[2] = 1;
        intro->translate();  // a later change reaches it only through a new translate
        EXPECT_EQ(intro->_txt->text(), c.english);
    }
}

TEST_P(IntroScreens, ContinueInTheFirstSecondLeavesForTheMapOnceAndNoStepRunsAfter) {
    const IntroCase& c = GetParam();
    MenuScreenRig rig;
    GV::episode = c.first == 0 ? -1 : 1;  // as the title or the won screen leave it
    auto* intro = rig.show<ScrIntro>(c.name);
    ASSERT_NE(intro, nullptr);
    // Shares ownership of the screen, so the raw intro pointer can still be read after the manager
    // has moved on to the map.
    auto keep = rig.sm().screen;
    rig.h.audio().clearRecords();
    ASSERT_TRUE(rig.press("continue"));
    // press returns true once it has found and tapped the button, whatever the tap did. The single
    // click counted below shows that the second tap was ignored.
    ASSERT_TRUE(rig.press("continue"));  // a second quick tap
    EXPECT_EQ(rig.played("click"), 1);
    EXPECT_TRUE(rig.sm().transitionRunning());
    rig.settle();
    EXPECT_EQ(rig.sm().screenName(), "Map");
    EXPECT_EQ(GV::episode, c.first == 0 ? -1 : 1);  // the map opens on episodes, or on the City
    // The old screen is gone and its cycle stopped before any picture was shown.
    rig.h.stepSeconds(5);
    EXPECT_FALSE(intro->_frame->visible);
    EXPECT_EQ(intro->_man->currentFrame(), 1);
    EXPECT_EQ(intro->parent(), nullptr);
}

TEST_P(IntroScreens, LayoutStaysOnScreenAtEveryWidth) {
    const IntroCase& c = GetParam();
    for (int w : kWidths) {
        SCOPED_TRACE(std::string(c.name) + " at width " + std::to_string(w));
        MenuScreenRig rig(w);
        GV::settings[2] = 2;  // the longer lines
        auto* intro = rig.show<ScrIntro>(c.name);
        ASSERT_NE(intro, nullptr);
        // The picture is still hidden this early in the cycle, and overflows passes over invisible
        // objects, so without this line the picture would go unchecked.
        intro->_frame->visible = true;
        const eng::Rect screen{0, 0, double(GV::scr_X), double(GV::scr_Y)};
        // Comparing with an empty list makes a failure print the description of each offending
        // object. The cover is skipped.
        EXPECT_EQ(overflows(*intro, screen, intro->_back.get()), std::vector<std::string>{});
        const eng::Rect box = intro->_box->getBounds(nullptr);
        const eng::Rect pic = intro->_frame->getBounds(nullptr);
        const eng::Rect man = intro->_man->getBounds(nullptr);
        const eng::Rect txt = intro->_txt->getBounds(nullptr);
        EXPECT_NEAR(box.x + box.width / 2, GV::cent_X, 1);   // centred
        EXPECT_LT(box.y + box.height / 2, GV::cent_Y);       // in the upper part
        EXPECT_GE(pic.x, box.x);                             // the picture inside its box
        EXPECT_LE(pic.x + pic.width, box.x + box.width);
        EXPECT_GE(pic.y, box.y);
        EXPECT_LE(pic.y + pic.height, box.y + box.height);
        EXPECT_LT(man.x, box.x);                             // over the box's left edge
        EXPECT_GT(man.x + man.width, box.x);
        EXPECT_GE(txt.y, box.y + box.height);                // the text below the box
        // Measures from the top of the glyphs, not of the field, so the field's box may reach up
        // beside the speaker as long as the letters start below him.
        EXPECT_GE(intro->_txt->y + intro->_txt->textBounds().y, man.y + man.height);
        const eng::Rect cont = intro->_btnContinue->getBounds(nullptr);
        EXPECT_GT(cont.x, GV::scr_X - 100);                  // the top-right corner
        EXPECT_LT(cont.y, 100);
        EXPECT_LT(intro->_btnContinue->scaleX, 0);           // the back arrow, pointing right
    }
}

// Ends the test names in Intro or Intro2 instead of an index. GoogleTest needs these suffixes to
// be unique and made of letters, digits or underscores, so a new table entry must have such a
// name.
INSTANTIATE_TEST_SUITE_P(BothIntros, IntroScreens, ::testing::ValuesIn(kIntros),
                         [](const auto& info) { return std::string(info.param.name); });

// Episode 1 is set before the screen is shown and must still be 1 after leaving, because the map
// reads it to decide what it opens on.
TEST(EndScreen, ThanksInEitherLanguageAndLeadsToTheMapOfTheLastEpisode) {
    struct Lang {
        int slot;
        const char* first;
        const char* second;
    };
    const Lang langs[] = {{1, "VICTORY!", "THANK YOU FOR PLAYING!"},
                          {2, "ПОБЕДА!", "СПАСИБО ЗА ИГРУ!"},
                          {0, "VICTORY!", "THANK YOU FOR PLAYING!"}};  // unknown: English
    for (const Lang& l : langs) {
        MenuScreenRig rig;
        GV::settings[2] = l.slot;
        GV::episode = 1;
        auto* end = rig.show<ScrEnd>("End");
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(end->_txt1->text(), l.first);
        EXPECT_EQ(end->_txt2->text(), l.second);
        const eng::Rect pic = end->_pic->getBounds(nullptr);
        // Takes the height of the whole field, not of its glyphs, so the first line's box must end
        // at or above the picture.
        EXPECT_LE(end->_txt1->getBounds(nullptr).y + end->_txt1->boxHeight(), pic.y);
        EXPECT_GE(end->_txt2->getBounds(nullptr).y, pic.y + pic.height);
        EXPECT_FALSE(end->_pic->touchable);
        rig.h.audio().clearRecords();
        ASSERT_TRUE(rig.press("back"));
        EXPECT_EQ(rig.played("click"), 1);
        rig.settle();
        EXPECT_EQ(rig.sm().screenName(), "Map");
        EXPECT_EQ(GV::episode, 1);
    }
}

TEST(EndScreen, FitsEveryWidth) {
    for (int w : kWidths) {
        MenuScreenRig rig(w);
        GV::settings[2] = 2;
        auto* end = rig.show<ScrEnd>("End");
        ASSERT_NE(end, nullptr);
        const eng::Rect screen{0, 0, double(GV::scr_X), double(GV::scr_Y)};
        EXPECT_EQ(overflows(*end, screen, end->_back.get()), std::vector<std::string>{})
            << "width " << w;
        EXPECT_NEAR(end->_pic->getBounds(nullptr).x + end->_pic->width() / 2, GV::cent_X, 1);
    }
}

}  // namespace
