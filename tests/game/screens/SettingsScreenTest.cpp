#include <gtest/gtest.h>

#include "screens/MyButton.h"
#include "screens/MyMusicVolume.h"
#include "screens/MySoundVolume.h"
#include "screens/ScrInfo.h"
#include "screens/ScrSettings.h"
#include "tests/engine/TempFolder.h"
#include "tests/game/screens/MenuScreenRig.h"

namespace {

// Where the marker's left edge must stand for a slot value: the track's left end, one sixth of
// the track per two steps, and 4 px.
double markerLeft(const VolumeSlider& s, int value) {
    const eng::Rect track = s._line->getBounds(nullptr);
    return track.x + (value / 2) * (track.width / 6) + 4;
}

struct SliderCase {
    const char* name;
    int slot;
    int before;
    const char* button;  // under the slider's prefix
    int after;
};
const SliderCase kSliderCases[] = {
    {"sound", 0, 8, "Plus", 10},  {"sound", 0, 10, "Plus", 10}, {"sound", 0, 8, "Minus", 6},
    {"sound", 0, 0, "Minus", 0},  {"sound", 0, 2, "Minus", 0},  {"music", 1, 6, "Plus", 8},
    {"music", 1, 10, "Plus", 10}, {"music", 1, 6, "Minus", 4},  {"music", 1, 0, "Minus", 0},
    {"music", 1, 0, "Plus", 2},
};

TEST(SettingsScreen, SlidersStepByTwoWithinZeroToTenAndApplyAtOnce) {
    for (const SliderCase& c : kSliderCases) {
        SCOPED_TRACE(std::string(c.name) + c.button + " from " + std::to_string(c.before));
        MenuScreenRig rig;
        GV::settings[static_cast<std::size_t>(c.slot)] = c.before;
        GV::settings[static_cast<std::size_t>(1 - c.slot)] = 4;  // the other slider's slot
        GV::sound->setVolumeSOUND(GV::settings[0] / 10.0);     // as the title hands it over
        auto* s = rig.overlay<ScrSettings>("Settings");
        ASSERT_NE(s, nullptr);
        const VolumeSlider& slider =
            c.slot == 0 ? static_cast<VolumeSlider&>(*s->_btnSound) : *s->_btnMusic;
        EXPECT_NEAR(slider._level->getBounds(nullptr).x, markerLeft(slider, c.before), 0.01);
        rig.h.audio().clearRecords();
        ASSERT_TRUE(rig.press(std::string(c.name) + c.button));
        EXPECT_EQ(GV::settings[static_cast<std::size_t>(c.slot)], c.after);
        EXPECT_EQ(GV::settings[static_cast<std::size_t>(1 - c.slot)], 4);
        const double volume = c.slot == 0 ? GV::sound->vol_sound : GV::sound->vol_music;
        EXPECT_DOUBLE_EQ(volume, c.after / 10.0);
        EXPECT_NEAR(slider._level->getBounds(nullptr).x, markerLeft(slider, c.after), 0.01);
        // Every tap clicks, at the effect volume before the tap (silent at 0).
        const double clickVolume = c.slot == 0 ? c.before / 10.0 : 0.4;
        if (clickVolume > 0)
            EXPECT_EQ(rig.volumesOf("click"), std::vector<double>{clickVolume});
        else
            EXPECT_EQ(rig.played("click"), 0);
    }
}

TEST(SettingsScreen, MarkerRunsFromTheTracksLeftEndToFiveSixthsOfIt) {
    MenuScreenRig rig;
    GV::settings[0] = 0;
    auto* s = rig.overlay<ScrSettings>("Settings");
    const eng::Rect track = s->_btnSound->_line->getBounds(nullptr);
    double last = -1e9;
    for (int v = 0; v <= 10; v += 2) {
        GV::settings[0] = v;
        s->_btnSound->move_level();
        const double left = s->_btnSound->_level->getBounds(nullptr).x;
        EXPECT_NEAR(left, track.x + v / 2 * track.width / 6 + 4, 0.01) << v;
        EXPECT_GT(left, last);
        last = left;
        // The marker stands on the track, vertically centred.
        const eng::Rect m = s->_btnSound->_level->getBounds(nullptr);
        EXPECT_NEAR(m.y + m.height / 2, track.y + track.height / 2, 0.5);
        EXPECT_LE(m.x + m.width, track.x + track.width);
    }
}

TEST(SettingsScreen, EffectsAtZeroSilenceTheClicksUntilTheNextTapAfterPlus) {
    MenuScreenRig rig;
    GV::settings[0] = 2;
    GV::sound->setVolumeSOUND(0.2);
    rig.overlay<ScrSettings>("Settings");
    rig.h.audio().clearRecords();
    ASSERT_TRUE(rig.press("soundMinus"));  // heard: the volume is still 0.2
    ASSERT_TRUE(rig.press("soundMinus"));  // silent, and stays at 0
    ASSERT_TRUE(rig.press("musicPlus"));   // silent
    ASSERT_TRUE(rig.press("soundPlus"));   // silent: 0 when the click is asked for
    ASSERT_TRUE(rig.press("soundPlus"));   // heard at 0.2
    EXPECT_EQ(rig.volumesOf("click"), (std::vector<double>{0.2, 0.2}));
    EXPECT_EQ(GV::settings[0], 4);
}

TEST(SettingsScreen, MusicVolumeChangesTheRunningTrackWithoutRestartingIt) {
    MenuScreenRig rig;
    GV::sound->playMusic("menu");
    rig.overlay<ScrSettings>("Settings");
    rig.h.audio().clearRecords();
    ASSERT_TRUE(rig.press("musicMinus"));
    EXPECT_EQ(rig.h.audio().currentMusic(), "menu");
    EXPECT_DOUBLE_EQ(rig.h.audio().musicVolume(), 0.4);
    for (const auto& r : rig.h.audio().records())
        EXPECT_NE(r.kind, eng::RecordingAudio::Kind::Music) << "the track was started again";
}

TEST(SettingsScreen, OnlyTheSlidersAnswerWhileTheBoardSlidesIn) {
    MenuScreenRig rig;
    auto* s = rig.overlay<ScrSettings>("Settings", false);
    ASSERT_NE(s, nullptr);
    rig.h.step(3);
    EXPECT_FALSE(s->ready());
    ASSERT_TRUE(rig.press("language2"));
    ASSERT_TRUE(rig.press("back"));
    EXPECT_EQ(GV::settings[2], 1);
    EXPECT_EQ(rig.sm().screen2.get(), s);
    ASSERT_TRUE(rig.press("soundMinus"));
    EXPECT_EQ(GV::settings[0], 6);
    rig.h.stepSeconds(0.2);
    EXPECT_TRUE(s->ready());
    EXPECT_NEAR(s->_sprite->y, GV::cent_Y, 1e-9);
    EXPECT_NEAR(s->_sprite->x, GV::cent_X, 1e-9);
    ASSERT_TRUE(rig.press("language2"));
    EXPECT_EQ(GV::settings[2], 2);
}

TEST(SettingsScreen, TheBoardStartsHalfAScreenAboveTheTopAndArrivesInAFifthOfASecond) {
    MenuScreenRig rig;
    auto* s = rig.overlay<ScrSettings>("Settings", false);
    rig.h.step();
    const double start = -GV::scr_Y / 2.0;
    EXPECT_LT(s->_sprite->y, start + 0.2 * (GV::cent_Y - start));
    rig.h.stepSeconds(0.1);
    EXPECT_NEAR(s->_sprite->y, start + (GV::cent_Y - start) * (7.0 / 12), 20);  // linear
    EXPECT_FALSE(s->ready());
    rig.h.stepSeconds(0.1);
    EXPECT_TRUE(s->ready());
}

TEST(SettingsScreen, LanguageRetranslatesTheScreenBelowAtOnceAndIsStoredOnlyByBack) {
    TempFolder store("sc-settings");
    {
        MenuScreenRig rig(760, store.str());
        auto* info = rig.show<ScrInfo>("Info");
        ASSERT_NE(info, nullptr);
        auto* s = rig.overlay<ScrSettings>("Settings");
        EXPECT_EQ(s->_nameTxt->text(), "Settings");
        EXPECT_EQ(s->_btnBack->_txt->text(), "Back");
        ASSERT_TRUE(rig.press("language2"));
        EXPECT_EQ(s->_nameTxt->text(), "Настройки");
        EXPECT_EQ(s->_btnBack->_txt->text(), "Назад");
        EXPECT_EQ(info->_name1->text(), "Боевые Юниты");
        ASSERT_TRUE(rig.press("soundMinus"));
        ASSERT_TRUE(rig.press("language1"));
        EXPECT_EQ(info->_name2->text(), "Support");
        ASSERT_TRUE(rig.press("language2"));
    }
    {  // not stored: the overlay was never closed
        MenuScreenRig rig(760, store.str());
        EXPECT_EQ(GV::settings[2], 1);
        EXPECT_EQ(GV::settings[0], 8);
        rig.overlay<ScrSettings>("Settings");
        ASSERT_TRUE(rig.press("language2"));
        ASSERT_TRUE(rig.press("musicPlus"));
        ASSERT_TRUE(rig.press("back"));
        EXPECT_EQ(rig.sm().screen2, nullptr);
        EXPECT_EQ(rig.sm().overlayName(), "");
    }
    {  // stored by back
        MenuScreenRig rig(760, store.str());
        EXPECT_EQ(GV::settings[2], 2);
        EXPECT_EQ(GV::settings[1], 8);
        EXPECT_EQ(GV::settings[0], 8);
    }
}

TEST(SettingsScreen, StoredVolumesOutOfRangeOrMissingSlotsNeverIndexPastTheRecord) {
    MenuScreenRig rig;
    GV::settings = {100, -3, 2, 0, 0, 0, 0};
    auto* s = rig.overlay<ScrSettings>("Settings");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->_btnSound->value(), 10);
    EXPECT_EQ(s->_btnMusic->value(), 0);
    EXPECT_NEAR(s->_btnSound->_level->getBounds(nullptr).x, markerLeft(*s->_btnSound, 10), 0.01);
    ASSERT_TRUE(rig.press("soundPlus"));
    EXPECT_EQ(GV::settings[0], 10);
    ASSERT_TRUE(rig.press("musicMinus"));
    EXPECT_EQ(GV::settings[1], 0);
    rig.sm().free_screen();

    GV::settings = {4};  // a record cut short: the buttons do nothing rather than write past it
    s = rig.overlay<ScrSettings>("Settings");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->_btnMusic->value(), 0);
    for (const char* b : {"musicPlus", "language2", "language1", "soundPlus"})
        ASSERT_TRUE(rig.press(b));
    EXPECT_EQ(GV::settings, std::vector<int>({6}));
}

TEST(SettingsScreen, BoardHoldsEverythingInOrderAtEveryWidth) {
    for (int w : kWidths) {
        for (int lang : {1, 2}) {
            SCOPED_TRACE("width " + std::to_string(w) + " language " + std::to_string(lang));
            MenuScreenRig rig(w);
            GV::settings[2] = lang;
            auto* s = rig.overlay<ScrSettings>("Settings");
            ASSERT_NE(s, nullptr);
            const eng::Rect board = s->_sprite->getBounds(nullptr);
            EXPECT_NEAR(board.x + board.width / 2, GV::cent_X, 0.5);
            EXPECT_NEAR(board.y + board.height / 2, GV::cent_Y, 0.5);
            EXPECT_EQ(overflows(*s->_sprite, board), std::vector<std::string>{});
            // From top to bottom: heading, effects, music, languages (English left), back.
            auto top = [](const std::shared_ptr<eng::DisplayObject>& o) {
                return o->getBounds(nullptr).y;
            };
            auto bottom = [](const std::shared_ptr<eng::DisplayObject>& o) {
                const eng::Rect r = o->getBounds(nullptr);
                return r.y + r.height;
            };
            EXPECT_LE(bottom(s->_nameTxt), top(s->_btnSound));
            EXPECT_LE(bottom(s->_btnSound), top(s->_btnMusic));
            EXPECT_LE(bottom(s->_btnMusic), top(s->_btnEn));
            EXPECT_LE(bottom(s->_btnEn), top(s->_btnBack));
            EXPECT_LT(s->_btnEn->getBounds(nullptr).x, s->_btnRu->getBounds(nullptr).x);
            // The icon, then minus near the track's left end, plus near its right end.
            for (VolumeSlider* v : {static_cast<VolumeSlider*>(s->_btnSound.get()),
                                    static_cast<VolumeSlider*>(s->_btnMusic.get())}) {
                const eng::Rect pic = v->_pic->getBounds(nullptr);
                const eng::Rect mn = v->_btnMin->getBounds(nullptr);
                const eng::Rect mx = v->_btnMax->getBounds(nullptr);
                const eng::Rect track = v->_line->getBounds(nullptr);
                EXPECT_LE(pic.x + pic.width, mn.x);
                EXPECT_LE(mn.x + mn.width, track.x + 20);
                EXPECT_GE(mx.x, track.x + track.width - 20);
            }
            // The dimming cover takes every tap outside the board.
            const eng::Rect cover = s->_back->getBounds(nullptr);
            EXPECT_LE(cover.x, 0);
            EXPECT_GE(cover.x + cover.width, GV::scr_X);
            EXPECT_TRUE(s->_back->touchable);
        }
    }
}

}  // namespace

namespace {
// A pixel of the filled part of the groove: the fill runs from olive to yellow, the empty groove
// is a dark olive grey (red about 0x3a) with darker notches.
bool filledPixel(std::uint32_t argb) {
    return ((argb >> 16) & 0xff) >= 0x50;
}
}  // namespace

// The filled part of each track runs from the groove's left end to the marker's middle, drawn:
// the real renderer shows fill left of the marker and bare groove right of it, for every level
// of both sliders, at the desktop's width and a wide phone's.
TEST(SettingsScreen, TheTrackIsFilledUpToTheMarkerAtEveryLevelAndWidth) {
    for (int width : {760, 1083}) {
        MenuScreenRig rig(width);
        auto* s = rig.overlay<ScrSettings>("Settings");
        ASSERT_NE(s, nullptr);
        auto& display = rig.h.display();
        const eng::Matrix toOutput = display.stageToOutput();
        auto pixelAt = [&](double x, double y) {
            const eng::Point p = toOutput.transform({x, y});
            return display.pixel(static_cast<int>(p.x), static_cast<int>(p.y));
        };
        for (VolumeSlider* slider :
             {static_cast<VolumeSlider*>(s->_btnSound.get()),
              static_cast<VolumeSlider*>(s->_btnMusic.get())}) {
            for (int v = 0; v <= 10; v += 2) {
                SCOPED_TRACE("width " + std::to_string(width) + " level " + std::to_string(v));
                const std::size_t slot = slider == s->_btnSound.get() ? 0 : 1;
                GV::settings[slot] = v;
                slider->move_level();
                const eng::Rect track = slider->_line->getBounds(nullptr);
                const eng::Rect marker = slider->_level->getBounds(nullptr);
                const eng::Rect fill = slider->_fill->getBounds(nullptr);
                const double grooveLeft = track.x + VolumeSlider::kGrooveInset;
                EXPECT_NEAR(fill.x, grooveLeft, 0.01);
                EXPECT_NEAR(fill.width, marker.x + marker.width / 2 - grooveLeft, 0.01);
                EXPECT_NEAR(marker.x - grooveLeft, v / 2 * track.width / 6, 0.01);

                display.render();
                const double row = fill.y + fill.height / 2;
                int filledLeft = 0, filledRight = 0;
                for (double x = grooveLeft + 1.5; x < marker.x - 1; x += 1)
                    filledLeft += filledPixel(pixelAt(x, row));
                for (double x = marker.x + marker.width + 1.5; x < track.x + track.width - 5; x += 1)
                    filledRight += filledPixel(pixelAt(x, row));
                EXPECT_NEAR(filledLeft, std::max(0.0, marker.x - grooveLeft - 2), 1.0);
                EXPECT_EQ(filledRight, 0);
            }
        }
    }
}

// The chosen language's button wears the frame; a change on this screen moves it at once, and a
// language the game does not know shows no frame at all.
TEST(SettingsScreen, TheFrameMarksTheLanguageInForce) {
    struct Case {
        int stored;          // the language slot when the overlay opens
        const char* press;   // then pressed ("" for none)
        const char* marked;  // "en", "ru" or "" (no frame)
    };
    const Case cases[] = {{1, "", "en"},          {2, "", "ru"},
                          {1, "language2", "ru"}, {2, "language1", "en"},
                          {7, "", ""},            {7, "language2", "ru"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + " " + c.press);
        MenuScreenRig rig;
        GV::settings[2] = c.stored;
        auto* s = rig.overlay<ScrSettings>("Settings");
        ASSERT_NE(s, nullptr);
        if (*c.press) ASSERT_TRUE(rig.press(c.press));
        ASSERT_NE(s->_langSel, nullptr);
        EXPECT_EQ(s->_langSel->visible, *c.marked != 0);
        if (!*c.marked) continue;
        const eng::Rect frame = s->_langSel->getBounds(nullptr);
        const eng::Rect button =
            (std::string(c.marked) == "en" ? s->_btnEn : s->_btnRu)->getBounds(nullptr);
        EXPECT_NEAR(frame.x + frame.width / 2, button.x + button.width / 2, 0.5);
        EXPECT_NEAR(frame.y + frame.height / 2, button.y + button.height / 2, 0.5);
        EXPECT_GE(frame.width, button.width);
        // The frame lies under its button, so the flag stays whole.
        EXPECT_LT(s->_sprite->getChildIndex(s->_langSel.get()),
                  s->_sprite->getChildIndex(s->_btnEn.get()));
    }
}
