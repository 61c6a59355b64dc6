/*
 * Checks where the mission briefing and the unit cards put their parts, by comparing rectangles in
 * stage space at several screen widths and in two languages. A test first builds a Harness for the
 * width, then writes the language to GV::settings[2], and only then creates the card, because
 * texts are set when a card is made. Picture and frame bounds come from getBounds(nullptr), while
 * text is measured by its drawn glyphs, which is stricter than measuring the field around them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GV.h"
#include "core/Game.h"
#include "game/battlefield/LevelFixture.h"
#include "hud/TaskScr.h"
#include "hud/UnitScr.h"
#include "screens/MyButton.h"
#include "support/Harness.h"

namespace {

// For 760 the default options stay untouched. Other widths become a device screen 500 high, so
// 1083 gives a 1083 x 500 screen.
Harness::Options at(int width) {
    Harness::Options o;
    if (width != 760) {
        o.desktop = false;
        o.screenW = width;
        o.screenH = 500;
    }
    return o;
}

// The font's outline may overhang a glyph's advance by up to a pixel.
bool inside(const eng::Rect& inner, const eng::Rect& outer) {
    // The slack applies to each edge separately: a glyph starting at x = 99.5 still counts as
    // inside a box starting at 100, one starting at 98.5 does not.
    const double slack = 1;
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
}
// The comparisons are strict, so boxes that merely share an edge do not overlap: one spanning 0 to
// 10 and one starting at 10 are apart.
bool overlap(const eng::Rect& a, const eng::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}
// The glyphs of a text field, in stage space.
eng::Rect glyphs(eng::TextField& t) {
    // Only the corner is converted to stage space; width and height are taken over as they are, so
    // the result holds for a field drawn at scale 1 and without rotation.
    const eng::Rect g = t.textBounds();
    const eng::Point p = t.localToGlobal({g.x, g.y});
    return {p.x, p.y, g.width, g.height};
}

TEST(HudLayout, TheBriefingTaskStaysOnOneLineInsideTheInnerBoxInBothLanguages) {
    struct Case {
        int mission, lang;
    };
    const Case cases[] = {{0, 1}, {0, 2}, {12, 1}, {12, 2}};
    for (int w : {760, 888, 1083}) {
        for (const Case& c : cases) {
            SCOPED_TRACE("width " + std::to_string(w) + " mission " + std::to_string(c.mission) +
                         " language " + std::to_string(c.lang));
            Harness h(at(w));
            fixture::allCardsSeen();
            GV::settings[2] = c.lang;
            fixture::injectLevel(c.mission, fixture::Level{});
            h.startMission(c.mission);
            TaskScr* task = nullptr;
            for (const auto& o : GV::game->objs.objects)
                if (auto* t = dynamic_cast<TaskScr*>(o.get())) task = t;
            // Must be fatal, since the checks below dereference the pointer.
            ASSERT_NE(task, nullptr);
            const eng::Rect box = task->_back2->getBounds(nullptr);
            EXPECT_EQ(task->_taskTxt->numLines(), 1);
            // The text may shrink to fit its line, but not below kTaskMinSize, so a longer
            // translation cannot pass by becoming unreadable.
            EXPECT_GE(task->_taskTxt->fontSize(), TaskScr::kTaskMinSize);
            EXPECT_TRUE(inside(glyphs(*task->_taskTxt), box)) << task->_taskTxt->text();
            EXPECT_TRUE(inside(glyphs(*task->_nameTxt), box));
            EXPECT_FALSE(overlap(glyphs(*task->_nameTxt), glyphs(*task->_taskTxt)));
            // Clear of the picture that sticks out on the left.
            EXPECT_GE(glyphs(*task->_taskTxt).x, task->_pic->getBounds(nullptr).x +
                                                     task->_pic->getBounds(nullptr).width);
            // The short English task keeps its full size.
            if (c.lang == 1) EXPECT_EQ(task->_taskTxt->fontSize(), TaskScr::kTaskSize);
        }
    }
}

TEST(HudLayout, EveryUnitCardHoldsItsPictureInsideTheFrameClearOfTheCornerOrnaments) {
    for (int w : {760, 1083}) {
        for (int lang : {1, 2}) {
            // One harness serves ten cards in a row, which is why each card is freed at the end of
            // its round.
            Harness h(at(w));
            GV::settings[2] = lang;
            for (int n = 0; n < 10; ++n) {
                SCOPED_TRACE("width " + std::to_string(w) + " language " + std::to_string(lang) +
                             " card " + std::to_string(n));
                auto card = UnitScr::make(n);
                h.stepSeconds(0.7);  // slid in
                const eng::Rect frame = card->_back1->getBounds(nullptr);
                const eng::Rect pic = card->_pic->getBounds(nullptr);
                EXPECT_TRUE(inside(frame, {0, 0, double(GV::scr_X), double(GV::scr_Y)}));
                EXPECT_TRUE(inside(pic, frame));
                for (const auto& line : {card->_line1, card->_line2}) {
                    EXPECT_TRUE(inside(line->getBounds(nullptr), frame));
                    EXPECT_FALSE(overlap(line->getBounds(nullptr), pic));
                }
                // The left ornament is the right one mirrored, each in its own top corner.
                EXPECT_LT(card->_line1->scaleX, 0);
                EXPECT_NEAR(card->_line1->getBounds(nullptr).y, frame.y + 4, 0.5);
                // The gap from the frame's left edge to the left ornament must equal the gap from
                // the right ornament to the right edge. With a frame from 100 to 500 and the left
                // ornament at 110, the right one has to end at 490.
                EXPECT_NEAR(card->_line1->getBounds(nullptr).x - frame.x,
                            frame.x + frame.width - (card->_line2->getBounds(nullptr).x +
                                                     card->_line2->getBounds(nullptr).width),
                            0.5);
                // Picture, name, description and OK from top to bottom, none over another.
                const eng::Rect name = glyphs(*card->_nameTxt);
                const eng::Rect text = glyphs(*card->_descrTxt);
                const eng::Rect ok = card->_btn_ok->getBounds(nullptr);
                // The glyphs must also fit their own text field; a description too long for it
                // would fail here even if the frame still had room.
                EXPECT_TRUE(inside(text, card->_descrTxt->getBounds(nullptr)));
                EXPECT_TRUE(inside(name, card->_nameTxt->getBounds(nullptr)));
                EXPECT_GE(name.y, pic.y + pic.height);
                EXPECT_GE(text.y, name.y + name.height);
                EXPECT_GE(ok.y, text.y + text.height);
                EXPECT_TRUE(inside(ok, frame));
                EXPECT_NEAR(pic.x + pic.width / 2, GV::cent_X, 0.5);
                card->free();
            }
        }
    }
}

}  // namespace
