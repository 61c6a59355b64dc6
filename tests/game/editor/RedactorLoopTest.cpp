// The designer's loop in the development build, through the real screens: the title, the map's
// editor switch, the editor on the chosen mission, a save over the loose level, back to the map,
// and the same mission played from the edited file.
#include <stdlib.h>

#include <filesystem>
#include <optional>

#include "battlefield/LevelManager.h"
#include "core/Game.h"
#include "core/Unit.h"
#include "engine/TempFolder.h"
#include "engine/core/Log.h"
#include "engine/display/Button.h"
#include "engine/runtime/Runtime.h"
#include "game/editor/EditorFixture.h"
#include "screens/ScrMap.h"

namespace {

using editor_test::NoDisplay;
using editor_test::readFile;
namespace fs = std::filesystem;

struct LoopCase {
    const char* name;
    int mission;
    // How the save is answered: the dialog's answer naming the loose file (as --save-to does),
    // or no dialog program, so the editor's own folder, the loose one, takes it.
    bool answered;
    int enemy;  // the enemy code painted
};

class RedactorLoop : public ::testing::TestWithParam<LoopCase> {
  protected:
    void settle() {
        h->step();
        for (int i = 0; i < 300 && GV::SM->transitionRunning(); ++i) h->step();
    }
    void press(const std::string& name) {
        ASSERT_TRUE(h->press(name)) << name << " is not shown on " << GV::SM->screenName();
        settle();
    }
    bool offered(const std::string& name) const {
        for (const auto& n : h->pressableNames())
            if (n == name) return true;
        return false;
    }
    ScrMap* map() const { return dynamic_cast<ScrMap*>(GV::SM->screen.get()); }
    std::unique_ptr<Harness> h;
};

// The enemies standing in level column c as the mission starts (35 px battlefield cells).
int enemiesInColumn(int c) {
    int n = 0;
    for (const auto& o : GV::game->enemies.objects)
        if (auto* u = dynamic_cast<const Unit*>(o.get());
            u && u->x >= 35 * c - 17 && u->x < 35 * c + 35 + 17)
            ++n;
    return n;
}

// "" when the two levels hold the same items and numbers (trailing empty columns aside), else
// the first difference.
std::string difference(const LevelRecord& a, const LevelRecord& b) {
    if (a.time != b.time || a.money != b.money || a.income != b.income || a.type != b.type)
        return "the numbers differ";
    for (int k = 0; k < 6; ++k)
        for (int col = 0; col < std::max(a.width, b.width); ++col)
            for (int r = 0; r < 8; ++r)
                if (a.cell(k, col, r) != b.cell(k, col, r))
                    return "data" + std::to_string(k) + " column " + std::to_string(col) + " row " +
                           std::to_string(r);
    return "";
}

TEST_P(RedactorLoop, TheMapLeadsToTheEditorAndTheMissionPlaysWhatWasSaved) {
    const LoopCase& c = GetParam();
    const std::string n = std::to_string(c.mission);
    // The loose level folder holds the repository's levels, as the development build links them.
    TempFolder loose("sc-loose");
    const std::string file = loose.file("level_" + n + ".json");
    fs::copy_file(std::string(SC_SOURCE_DIR) + "/assets/levels/level_" + n + ".json", file);
    std::string err;
    const auto before = LevelRecord::fromText(readFile(file), &err);
    ASSERT_TRUE(before) << err;
    // A column with no enemy near it, in view at the start.
    int column = -1;
    for (int col = 4; col < 18 && column < 0; ++col) {
        bool clear = true;
        for (int k = col - 1; k <= col + 1; ++k)
            for (int r = 0; r < 8; ++r) clear = clear && before->cell(3, k, r) == 0;
        if (clear) column = col;
    }
    ASSERT_GE(column, 0);

    Harness::Options o;
    o.looseLevelsDir = loose.str();
    h = std::make_unique<Harness>(o);
    GV::isDEV = true;  // what the development build starts with
    if (c.mission >= 10)
        GV::settings[4] = 1;  // the City episode is open
    else
        GV::levels[static_cast<std::size_t>(c.mission)] = 1;
    fixture::allCardsSeen();

    press("Title.play");
    ASSERT_EQ(GV::SM->screenName(), "Intro") << "the first Play shows the story";
    press("Intro.continue");
    ASSERT_EQ(GV::SM->screenName(), "Map");
    press("Map.episode" + std::to_string(c.mission / 10));
    h->stepSeconds(0.7);
    ASSERT_TRUE(offered("Map.editor")) << "the development build shows the editor switch";
    press("Map.editor");
    EXPECT_TRUE(GV::isRedactor);
    EXPECT_EQ(map()->_btnRedactor->upState()->name, "btn_redactorOn0000");
    press("Map.mission" + std::to_string(c.mission % 10));
    ASSERT_EQ(GV::SM->screenName(), "Redactor");
    auto ed = std::dynamic_pointer_cast<ScrRedactor>(GV::SM->screen);
    ASSERT_TRUE(ed);
    EXPECT_EQ(difference(ed->record(), *before), "") << "the editor opened the loose level";

    // Paint an enemy on the ground row, add ten seconds and 150 of money, save.
    press("Redactor.lay3");
    press("Redactor.enemy" + std::to_string(c.enemy));
    h->tap(36 * column + 18, GV::grY - 18);
    press("Redactor.timeUp");
    press("Redactor.timeUp");
    for (int i = 0; i < 3; ++i) press("Redactor.moneyUp");
    {
        std::optional<NoDisplay> hidden;
        if (c.answered)
            h->runtime().saveAnswer = file;
        else
            hidden.emplace();
        eng::LogCapture log;
        press("Redactor.save");
        EXPECT_TRUE(log.contains("saved " + file)) << "the log names the file";
        h->runtime().saveAnswer.clear();
    }
    EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(loose.str()), {}),
              std::vector<fs::path>{file})
        << "the level was replaced, nothing written beside it";
    const auto saved = LevelRecord::fromText(readFile(file), &err);
    ASSERT_TRUE(saved) << err;
    EXPECT_EQ(saved->cell(3, column, 7), c.enemy);
    EXPECT_EQ(saved->time, before->time + 10);
    EXPECT_EQ(saved->money, before->money + 150);

    EXPECT_EQ(h->game().objs.length(), ed->layer(0).numChildren() + ed->layer(5).numChildren())
        << "scenery items stand in the battlefield's object list, as in a mission";
    ed.reset();
    press("Redactor.quit");
    ASSERT_EQ(GV::SM->screenName(), "Map");
    EXPECT_EQ(h->game().objs.length(), 0) << "the map clears them";
    // The map comes back on the episode's missions with the switch off, as every map does.
    EXPECT_FALSE(GV::isRedactor);
    EXPECT_EQ(map()->_btnRedactor->upState()->name, "btn_redactorOff0000");
    ASSERT_TRUE(offered("Map.mission" + std::to_string(c.mission % 10)));
    press("Map.mission" + std::to_string(c.mission % 10));
    ASSERT_EQ(GV::SM->screenName(), "Game");
    ASSERT_TRUE(GV::LM->loaded) << GV::LM->lastError;
    EXPECT_EQ(difference(GV::LM->_myData, *saved), "") << "the edited level plays";
    EXPECT_EQ(GV::LM->_t, before->time + 10);
    EXPECT_EQ(GV::mon, before->money + 150);
    EXPECT_EQ(enemiesInColumn(column), 1) << "the painted enemy stands there";
}

INSTANTIATE_TEST_SUITE_P(JungleAndCity, RedactorLoop,
                         ::testing::Values(LoopCase{"JungleSavedToTheAnsweredFile", 0, true, 5},
                                           LoopCase{"JungleSavedToTheLooseFolder", 4, false, 2},
                                           LoopCase{"CitySavedToTheLooseFolder", 12, false, 10},
                                           LoopCase{"CitySavedToTheAnsweredFile", 17, true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
