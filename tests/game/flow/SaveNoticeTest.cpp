// When progress cannot be kept on this device, the player is told on the title and on the
// won-mission board, in the language of the settings; when it can, nothing is shown.
#include <sys/stat.h>

#include <fstream>

#include "FlowFixture.h"
#include "persistence/MySaveGame.h"
#include "screens/SaveNotice.h"
#include "screens/ScrTitle.h"

namespace fs = std::filesystem;

namespace {
const char* const kEnglish = "Progress cannot be saved on this device";
const char* const kRussian = "Прогресс не сохраняется на этом устройстве";

bool overlap(const eng::Rect& a, const eng::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

struct SaveNoticeTest : FlowTest {
    std::string save() const { return store + "/MySaveWEN03.json"; }
    SaveNotice* titleNotice() const {
        auto* t = dynamic_cast<ScrTitle*>(GV::SM->screen.get());
        return t ? t->_saveNotice.get() : nullptr;
    }
    SaveNotice* boardNotice() const {
        auto* c = dynamic_cast<ScrComplete*>(GV::SM->screen2.get());
        return c ? c->_saveNotice.get() : nullptr;
    }
    // Shown, with the line in the language of the settings; inside the screen.
    void expectShown(SaveNotice* n, bool shown, const std::string& where) {
        ASSERT_NE(n, nullptr) << where;
        EXPECT_EQ(n->sprite->visible && n->sprite->parent() != nullptr, shown) << where;
        if (!shown) return;
        EXPECT_EQ(n->line->text(), GV::settings[2] == 2 ? kRussian : kEnglish) << where;
        const eng::Rect r = n->sprite->getBounds(nullptr);
        EXPECT_GE(r.x, 0) << where;
        EXPECT_LE(r.x + r.width, GV::scr_X) << where;
        EXPECT_LE(r.y + r.height, GV::scr_Y) << where;
        EXPECT_NEAR(r.x + r.width / 2, GV::cent_X, 1) << where;
    }
    // From the title to a won mission 0.
    void winMission0() {
        press("Title.play");
        if (shown() == "Intro") press("Intro.skip");
        press("Map.episode0");
        h->stepSeconds(0.7);
        press("Map.mission0");
        ASSERT_EQ(shown(), "Game");
        win(40);
        h->stepSeconds(1.1);  // the board and its panels have arrived
    }
};

// A save the store refuses is left as it is, and the title says that nothing will be kept, in
// both languages. (Tests run as root, where mode bits stop no write: each case blocks the store
// in a way that holds for root too.)
TEST_F(SaveNoticeTest, ASaveTheStoreRefusesIsToldOnTheTitle) {
    struct Case {
        const char* what;
        std::function<std::string(const std::string& root)> block;  // gives the save folder
    };
    const Case cases[] = {
        {"a pipe in the save's place",
         [](const std::string& root) {
             EXPECT_EQ(::mkfifo((root + "/MySaveWEN03.json").c_str(), 0644), 0);
             return root;
         }},
        {"a folder in the save's place",
         [](const std::string& root) {
             fs::create_directories(root + "/MySaveWEN03.json/inside");
             return root;
         }},
        {"a save of 17 MB",
         [](const std::string& root) {
             std::ofstream(root + "/MySaveWEN03.json") << std::string(17u << 20, ' ');
             return root;
         }},
        {"a save folder whose parent is a file",
         [](const std::string& root) {
             std::ofstream(root + "/plain-file") << "x";
             return root + "/plain-file/saves";
         }},
    };
    const std::string root = store;
    for (const auto& c : cases) {
        for (int lang : {1, 2}) {
            SCOPED_TRACE(std::string(c.what) + (lang == 1 ? " (English)" : " (Russian)"));
            h.reset();
            fs::remove_all(root);
            fs::create_directories(root);
            store = c.block(root);
            const auto before = fs::symlink_status(root + "/MySaveWEN03.json").type();
            boot();
            ASSERT_EQ(shown(), "Title");
            EXPECT_FALSE(GV::save->keepsProgress());
            GV::settings[2] = lang;
            GV::SM->translate();
            expectShown(titleNotice(), true, "title");
            // What the store refused is left untouched.
            EXPECT_EQ(fs::symlink_status(root + "/MySaveWEN03.json").type(), before);
        }
    }
    store = root;
}

// A save that stops going through while the game runs (the save folder replaced by a file
// after the start: every write fails, for root too): the won board says so, and so does the
// title afterwards; once a save goes through again, the line goes away.
TEST_F(SaveNoticeTest, AWinThatCannotBeWrittenIsToldOnTheBoardAndTheTitle) {
    expectShown(titleNotice(), false, "title at the start");
    winMission0();
    expectShown(boardNotice(), false, "board of a kept win");
    leaveResult();
    ASSERT_EQ(shown(), "Map");

    h.reset();
    boot();
    ASSERT_EQ(shown(), "Title");
    fs::remove_all(store);
    std::ofstream(store) << "not a folder";
    winMission0();
    EXPECT_FALSE(GV::save->keepsProgress());
    expectShown(boardNotice(), true, "board of a lost win");
    GV::settings[2] = 2;
    GV::SM->translate();
    expectShown(boardNotice(), true, "board in Russian");
    leaveResult();
    press("Map.back");  // the mission view slides back to the episodes
    h->stepSeconds(0.7);
    press("Map.back");
    ASSERT_EQ(shown(), "Title");
    expectShown(titleNotice(), true, "title after the lost win");

    // The folder is back: the next save goes through and nothing is shown.
    fs::remove(store);
    fs::create_directories(store);
    GV::settings[2] = 1;
    winMission0();
    EXPECT_TRUE(GV::save->keepsProgress());
    expectShown(boardNotice(), false, "board once saves go through again");
}

// A save that fails on the settings board over the title shows the line on the title at once,
// and the next save that goes through takes it away.
TEST_F(SaveNoticeTest, TheTitleFollowsASaveMadeOverIt) {
    expectShown(titleNotice(), false, "at the start");
    const std::string folder = store;
    fs::remove_all(folder);
    std::ofstream(folder) << "not a folder";
    GV::SM->open_screen("Settings");
    h->stepSeconds(0.5);
    press("Settings.back");
    h->step();
    ASSERT_EQ(shown(), "Title");
    expectShown(titleNotice(), true, "after a failed save");
    fs::remove(folder);
    fs::create_directories(folder);
    GV::SM->open_screen("Settings");
    h->stepSeconds(0.5);
    press("Settings.back");
    h->step();
    expectShown(titleNotice(), false, "after a save that went through");
}

// The line stands clear of the title's buttons and under the board, at every design width.
TEST_F(SaveNoticeTest, TheLineStandsClearOfTheButtonsAtEveryWidth) {
    for (int width : {760, 888, 1083}) {
        SCOPED_TRACE(width);
        h.reset();
        fs::remove_all(store);
        fs::create_directories(store + "/MySaveWEN03.json");
        Harness::Options o;
        o.screenW = width;
        o.screenH = 500;
        o.desktop = false;
        boot(o);
        ASSERT_EQ(GV::scr_X, width);
        for (int lang : {1, 2}) {
            GV::settings[2] = lang;
            GV::SM->translate();
            expectShown(titleNotice(), true, "title");
            const eng::Rect r = titleNotice()->sprite->getBounds(nullptr);
            auto* t = dynamic_cast<ScrTitle*>(GV::SM->screen.get());
            for (const auto& other : {std::static_pointer_cast<eng::DisplayObject>(t->_btnPlay),
                                      std::static_pointer_cast<eng::DisplayObject>(t->_txtRate),
                                      std::static_pointer_cast<eng::DisplayObject>(t->_txtMore),
                                      std::static_pointer_cast<eng::DisplayObject>(t->_txtRestore)})
                EXPECT_FALSE(overlap(r, other->getBounds(nullptr)));
            const eng::Rect text = titleNotice()->line->textBounds();
            EXPECT_LE(text.x + text.width, titleNotice()->line->boxWidth() + 0.5);
        }
        GV::settings[2] = 1;
        winMission0();
        expectShown(boardNotice(), true, "board");
        auto* c = dynamic_cast<ScrComplete*>(GV::SM->screen2.get());
        EXPECT_GE(boardNotice()->sprite->getBounds(nullptr).y,
                  c->_sprite->y + ResultBoard::kHeight);
    }
}
}  // namespace
