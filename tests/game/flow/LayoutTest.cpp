// The screens laid out on narrow and wide phones: everything inside the screen and its box,
// nothing on top of anything else, and the places the screens are built around.
#include "FlowFixture.h"
#include "screens/ScrMap.h"
#include "screens/ScrPause.h"
#include "screens/ScrTitle.h"
#include "hud/TopMenu.h"

namespace {
// Starts the game at several screen widths, brings up each screen and measures what is on it.
// textsFit compares each text with its own box, buttonsLaidOut compares the pressable buttons with
// the screen and with each other, and inBothLanguages repeats such checks in English and Russian.
// The tests add the exact positions the screens are built around, mostly as offsets from
// GV::cent_X and GV::cent_Y. A screen has to be shown and its movement finished before it is
// measured, hence the timed steps ahead of the checks.
const int kWidths[] = {760, 888, 1083};

// The comparisons are strict, so boxes that only share an edge do not overlap: one ending at x 100
// and one starting at 100 are clear of each other.
bool overlap(const eng::Rect& a, const eng::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// Every text of the tree fits its own box, in the language now set.
void textsFit(eng::DisplayObject& o, const std::string& where) {
    if (auto* t = dynamic_cast<eng::TextField*>(&o); t && !t->text().empty()) {
        // These bounds are in the field's own coordinates, so the box runs from 0 to its width and
        // height. Half a unit of overshoot is allowed on each side.
        const eng::Rect r = t->textBounds();
        EXPECT_GE(r.x, -0.5) << where << ": \"" << t->text() << "\"";
        EXPECT_GE(r.y, -0.5) << where << ": \"" << t->text() << "\"";
        EXPECT_LE(r.x + r.width, t->boxWidth() + 0.5) << where << ": \"" << t->text() << "\"";
        EXPECT_LE(r.y + r.height, t->boxHeight() + 0.5) << where << ": \"" << t->text() << "\"";
    }
    // Hidden children are skipped with everything beneath them, so a text is measured only in the
    // states where it is visible.
    if (auto* c = o.asContainer())
        for (const auto& child : c->children())
            if (child->visible) textsFit(*child, where);
}

struct LayoutTest : FlowTest, ::testing::WithParamInterface<int> {
    void SetUp() override {
        // The base set-up makes the save folder and boots at the default size; the second boot
        // below reuses that folder at the width under test.
        FlowTest::SetUp();
        Harness::Options o;
        o.screenW = GetParam();
        o.screenH = 500;
        o.desktop = false;
        boot(o);
        ASSERT_EQ(GV::scr_X, GetParam());
    }
    // The named buttons shown: inside the screen and clear of each other.
    void buttonsLaidOut(const std::string& where) {
        std::vector<std::pair<std::string, eng::Rect>> seen;
        for (const auto& [name, b] : GV::SM->pressableButtons()) {
            if (name.find('.') == std::string::npos) continue;  // the top bar has its own tests
            // Bounds are taken against the whole screen rather than a parent, so buttons in
            // different containers can be compared.
            const eng::Rect r = b->getBounds(nullptr);
            EXPECT_GE(r.x, 0) << where << " " << name;
            EXPECT_GE(r.y, 0) << where << " " << name;
            EXPECT_LE(r.x + r.width, GV::scr_X) << where << " " << name;
            EXPECT_LE(r.y + r.height, GV::scr_Y) << where << " " << name;
            // Each button is checked against those already seen, which covers every pair once.
            for (const auto& [other, o] : seen) {
                // The mission view stacks the three episode boxes on purpose.
                const bool boxes = name.rfind("Map.episode", 0) == 0 &&
                                   other.rfind("Map.episode", 0) == 0;
                if (!boxes) EXPECT_FALSE(overlap(r, o)) << where << ": " << name << " on " << other;
            }
            seen.emplace_back(name, r);
        }
        // Without this, a screen offering no buttons would pass, since the loop would check
        // nothing.
        EXPECT_FALSE(seen.empty()) << where;
    }
    void inBothLanguages(const std::function<void(const std::string&)>& check) {
        for (int lang : {1, 2}) {
            // The language must be set before translate(), which renews the labels from it.
            // English is put back at the end for whatever the test does next.
            GV::settings[2] = lang;
            GV::SM->translate();
            check(lang == 1 ? "English" : "Russian");
        }
        GV::settings[2] = 1;
        GV::SM->translate();
    }
};
}  // namespace

TEST_P(LayoutTest, Title) {
    auto* t = dynamic_cast<ScrTitle*>(GV::SM->screen.get());
    ASSERT_NE(t, nullptr);
    const eng::Rect name = t->_name->getBounds(nullptr);
    EXPECT_NEAR(name.x + name.width / 2, GV::cent_X, 1);
    EXPECT_LT(name.y + name.height / 2, GV::cent_Y);
    EXPECT_GT(t->_btnPlay->x, GV::cent_X);
    EXPECT_LT(t->_btnRate->x, t->_btnMore->x);
    EXPECT_LT(t->_btnMore->x, t->_btnRestore->x);
    EXPECT_LT(t->_btnRestore->x, GV::cent_X);
    EXPECT_GT(t->_btnRate->y, t->_btnPlay->y);  // the small ones sit slightly lower
    inBothLanguages([&](const std::string& lang) {
        buttonsLaidOut("title, " + lang);
        textsFit(*t, "title, " + lang);
        // The labels stay clear of each other.
        const eng::Rect a = t->_txtRate->textBounds(), b = t->_txtMore->textBounds(),
                        c = t->_txtRestore->textBounds();
        // Text bounds are relative to the field, so the field's x is added. This compares the
        // drawn words, not their boxes, which may be wider.
        EXPECT_LT(t->_txtRate->x + a.x + a.width, t->_txtMore->x + b.x) << lang;
        EXPECT_LT(t->_txtMore->x + b.x + b.width, t->_txtRestore->x + c.x) << lang;
    });
}

TEST_P(LayoutTest, MapInBothViews) {
    // Set before the map is opened, because this test enters the second episode, which a fresh
    // game shows locked.
    GV::settings[4] = 1;
    press("Title.play");
    press("Intro.skip");
    auto* m = dynamic_cast<ScrMap*>(GV::SM->screen.get());
    ASSERT_NE(m, nullptr);
    EXPECT_DOUBLE_EQ(m->_btnEp_1->x, GV::cent_X - 100);
    EXPECT_DOUBLE_EQ(m->_btnEp_2->x, GV::cent_X + 100);
    EXPECT_DOUBLE_EQ(m->_btnEp_3->x, GV::cent_X + 200);
    EXPECT_DOUBLE_EQ(m->_btnEp_1->y, GV::cent_Y - 135);
    // Until an episode is chosen the mission panel waits just past the right edge: on a 760 wide
    // screen its x is 770.
    EXPECT_DOUBLE_EQ(m->_screen_missions->x, GV::scr_X + 10);
    EXPECT_DOUBLE_EQ(m->_screen_missions->y, GV::cent_Y - 135);
    inBothLanguages([&](const std::string& lang) {
        buttonsLaidOut("episodes, " + lang);
        textsFit(*m, "episodes, " + lang);
    });

    press("Map.episode1");
    // press() has already taken one step, so these 11 make 12 frames, or 0.2 s at 60 frames a
    // second.
    h->step(11);  // 0.2 s after the tap: all three boxes on the centre line
    EXPECT_NEAR(m->_btnEp_1->x, GV::cent_X, 1);
    EXPECT_NEAR(m->_btnEp_3->x, GV::cent_X, 1);
    h->stepSeconds(0.6);
    EXPECT_EQ(m->_state, "missions");
    EXPECT_DOUBLE_EQ(m->_screen_missions->x, GV::cent_X - 150);
    for (const auto& b : {m->_btnEp_1, m->_btnEp_2, m->_btnEp_3})
        EXPECT_DOUBLE_EQ(b->x, GV::cent_X - 250);
    // A later child is drawn on top, so the chosen episode's box must cover the first one in the
    // stack.
    EXPECT_EQ(m->getChildIndex(m->_btnEp_2.get()) > m->getChildIndex(m->_btnEp_1.get()), true);
    const auto& pos = SelectMission::_posArr1;
    for (std::size_t i = 0; i < 10; ++i) {
        EXPECT_DOUBLE_EQ(m->_screen_missions->_btn[i]->x, pos[i].x + 10);
        EXPECT_DOUBLE_EQ(m->_screen_missions->_btn[i]->y, pos[i].y + 10);
    }
    // The panel and the stacked boxes lie side by side, both on the screen.
    const eng::Rect panel = m->_screen_missions->getBounds(nullptr);
    const eng::Rect box = m->_btnEp_2->getBounds(nullptr);
    EXPECT_LE(box.x + box.width, panel.x);
    EXPECT_GE(box.x, 0);
    EXPECT_LE(panel.x + panel.width, GV::scr_X);
    inBothLanguages([&](const std::string& lang) { textsFit(*m, "missions, " + lang); });
}

TEST_P(LayoutTest, ResultBoardsAndTheirPanels) {
    h->startMission(0);
    win(30);
    h->stepSeconds(1.1);
    auto* c = dynamic_cast<ScrComplete*>(GV::SM->screen2.get());
    ASSERT_NE(c, nullptr);
    const double inset = (GV::cent_X - 120) / 2.0;
    EXPECT_DOUBLE_EQ(c->_sprite->x, GV::cent_X);
    EXPECT_DOUBLE_EQ(c->_sprite->y, GV::cent_Y - 200);
    EXPECT_DOUBLE_EQ(c->_scrSprite->x, inset);
    EXPECT_DOUBLE_EQ(c->_bestSprite->x, GV::scr_X - inset);
    EXPECT_DOUBLE_EQ(c->_scrSprite->y, GV::cent_Y - 140);
    EXPECT_DOUBLE_EQ(c->_bestSprite->y, GV::cent_Y - 140);
    const eng::Rect board = c->_sprite->getBounds(nullptr);
    EXPECT_FALSE(overlap(board, c->_scrSprite->getBounds(nullptr)));
    EXPECT_FALSE(overlap(board, c->_bestSprite->getBounds(nullptr)));
    inBothLanguages([&](const std::string& lang) { textsFit(*c, "won, " + lang); });

    // The won overlay has to go before the lost one is opened over the same mission.
    GV::SM->free_screen();
    lose();
    h->stepSeconds(0.6);
    auto* f = GV::SM->screen2.get();
    ASSERT_NE(f, nullptr);
    inBothLanguages([&](const std::string& lang) {
        buttonsLaidOut("lost, " + lang);
        textsFit(*f, "lost, " + lang);
    });
}

TEST_P(LayoutTest, PauseBoard) {
    GV::infoArr[0] = 1;
    h->startMission(0);
    GV::TM->pause_game();
    h->stepSeconds(0.25);
    auto* p = dynamic_cast<ScrPause*>(GV::SM->screen2.get());
    ASSERT_NE(p, nullptr);
    EXPECT_DOUBLE_EQ(p->_sprite->x, GV::cent_X);
    EXPECT_DOUBLE_EQ(p->_sprite->y, GV::cent_Y - 150);
    // Quit stays left of the centre line and Continue right of it, with one unit of slack.
    EXPECT_LT(p->_btnQuit->getBounds(nullptr).x + p->_btnQuit->width(), GV::cent_X + 1);
    EXPECT_GT(p->_btnContinue->getBounds(nullptr).x, GV::cent_X - 1);
    inBothLanguages([&](const std::string& lang) {
        buttonsLaidOut("pause, " + lang);
        textsFit(*p, "pause, " + lang);
    });
}

// The width becomes the last part of each test's name, so a width may appear only once in kWidths.
INSTANTIATE_TEST_SUITE_P(Widths, LayoutTest, ::testing::ValuesIn(kWidths),
                         [](const auto& info) { return std::to_string(info.param); });
