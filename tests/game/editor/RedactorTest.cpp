/*
 * Drives the level editor through taps and button presses, then checks the record it would save,
 * the items on its layers and how its controls stand. The painting cases are rows of a table that
 * pair a small level with two functions: one works the editor, the other judges the saved record,
 * and a single parameterized test runs each row at three screen widths. The plain tests after it
 * build their own Editor and cover an untouched level, the layout, the layer buttons and the
 * palettes. Order matters throughout: open a mission, choose a layer, choose a value from that
 * layer's palette, then tap a cell.
 */
#include <functional>

#include "battlefield/BackObj.h"
#include "editor/BtnTile.h"
#include "editor/TileImg.h"
#include "game/editor/EditorFixture.h"
#include "screens/MyButton.h"

namespace {

using editor_test::Editor;
using fixture::Level;

// Sets only the width; the other members keep the defaults of fixture::Level.
Level emptyLevel(int width) {
    Level l;
    l.width = width;
    return l;
}

// Each cell reads {layer, column, row, value}: {1, 2, 7, 3} puts value 3 on layer 1 in column 2,
// row 7. The width of 30 leaves room for the columns used below, the highest of which is 5.
Level withCells(std::vector<fixture::Cell> cells) {
    Level l = emptyLevel(30);
    l.cells = std::move(cells);
    return l;
}

// The painting edge cases, at every design width: each starts the editor on mission 2 (the
// jungle) with a small level, works it through taps and presses, and checks what it would save.
struct PaintCase {
    // Becomes part of the generated test name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    Level level;
    // Runs on the opened editor before the final save; it may also hold expectations about states
    // that later steps undo.
    std::function<void(Editor&)> work;
    // Gets the record saved after work has finished, along with the editor for checks on its live
    // state.
    std::function<void(Editor&, const LevelRecord&)> check;
};

const PaintCase kPaintCases[] = {
    {"ValueZeroEmptiesTheCellAndAnEmptyCellStaysEmpty", withCells({{1, 2, 7, 3}}),
     [](Editor& e) {
         e.press("lay1");
         // Value 0 is the eraser: tapping with it removes what the cell holds.
         e.press("tile0");
         e.tapCell(2, 7);
         // This cell was empty from the start, so erasing it must add neither an item nor a value.
         e.tapCell(4, 7);
     },
     [](Editor& e, const LevelRecord& r) {
         EXPECT_EQ(e.items(1), 0);
         EXPECT_EQ(r.cell(1, 2, 7), 0);
         EXPECT_EQ(r.cell(1, 4, 7), 0);
     }},
    {"PaintingReplacesWhatTheCellHeld", withCells({{1, 2, 7, 3}}),
     [](Editor& e) {
         e.press("lay1");
         e.press("tile5");
         e.tapCell(2, 7);
     },
     [](Editor& e, const LevelRecord& r) {
         // One item, not two: the old picture has to leave the layer, not merely be covered by the
         // new one.
         EXPECT_EQ(e.items(1), 1);
         EXPECT_EQ(r.cell(1, 2, 7), 5);
     }},
    {"TheEnemyLayerNeverTouchesTheTileLayers",
     withCells({{1, 3, 7, 4}, {2, 3, 7, 6}, {4, 3, 7, 8}}),
     [](Editor& e) {
         e.press("lay3");
         e.press("enemy2");
         e.tapCell(3, 7);
         // Saving halfway proves that the enemy was really placed; without this, the final zero
         // would also pass if neither tap had done anything.
         EXPECT_EQ(e.saved().cell(3, 3, 7), 2);
         e.press("enemy0");
         e.tapCell(3, 7);
     },
     [](Editor& e, const LevelRecord& r) {
         EXPECT_EQ(e.items(3), 0);
         EXPECT_EQ(r.cell(1, 3, 7), 4);
         EXPECT_EQ(r.cell(2, 3, 7), 6);
         EXPECT_EQ(r.cell(4, 3, 7), 8);
     }},
    {"TheFrontObjectLayerLeavesTheBackOne", withCells({{0, 1, 6, 7}}),
     [](Editor& e) {
         // Layers 0 and 5 share the object palette, so the chosen layer alone decides where object
         // 9 goes.
         e.press("lay5");
         e.press("object9");
         e.tapCell(1, 6);
     },
     [](Editor&, const LevelRecord& r) {
         EXPECT_EQ(r.cell(0, 1, 6), 7);
         EXPECT_EQ(r.cell(5, 1, 6), 9);
     }},
    {"TheTileLayersAreApart", withCells({{1, 5, 7, 2}}),
     [](Editor& e) {
         e.press("lay2");
         e.press("tile11");
         e.tapCell(5, 7);
         e.press("lay4");
         e.press("tile0");
         e.tapCell(5, 7);
     },
     [](Editor&, const LevelRecord& r) {
         EXPECT_EQ(r.cell(1, 5, 7), 2);
         EXPECT_EQ(r.cell(2, 5, 7), 11);
         EXPECT_EQ(r.cell(4, 5, 7), 0);
     }},
    {"WidthComesFromTheLastFilledColumn", emptyLevel(70),
     [](Editor& e) {
         // One press scrolls five columns, so eight bring column 40 to the left edge, and the tap
         // on screen column 1 lands in column 41. The saved width is then 41 + 1 = 42, not the 70
         // the level was opened with.
         e.press("right", 8);
         e.press("lay3");
         e.press("enemy1");
         e.tapCell(1, 7);
     },
     [](Editor&, const LevelRecord& r) {
         EXPECT_EQ(r.width, 42);
         EXPECT_EQ(r.cell(3, 41, 7), 1);
         EXPECT_EQ(r.data[3].size(), 42u * 8);
     }},
    {"TheTopCellOfColumnZeroIsTheFirstValue", emptyLevel(5),
     [](Editor& e) {
         e.press("lay0");
         e.press("object3");
         e.tapCell(0, 0);
     },
     [](Editor& e, const LevelRecord& r) {
         EXPECT_EQ(r.cell(0, 0, 0), 3);
         // rfind with position 0 tests for a prefix. Values are stored column by column from the
         // top row down, so the first eight numbers are column 0.
         EXPECT_EQ(e.ed->levelText().rfind("{\n\"data0\":[3,0,0,0,0,0,0,0],\n", 0), 0u);
     }},
    {"AnEmptyLevelIsOneColumnOfZeros", emptyLevel(12), [](Editor&) {},
     [](Editor& e, const LevelRecord& r) {
         // The width never drops to 0 here: with nothing filled, one column of eight zeros remains
         // for each of the six layers.
         EXPECT_EQ(r.width, 1);
         std::string want = "{\n";
         for (int k = 0; k < 6; ++k)
             want += "\"data" + std::to_string(k) + "\":[0,0,0,0,0,0,0,0],\n";
         want += "\"type\":1,\n\"width\":1,\n\"time\":120,\n\"income\":5,\n\"money\":300\n}";
         EXPECT_EQ(e.ed->levelText(), want);
     }},
    {"ThreeScrollsRightPaintColumnFifteen", emptyLevel(40),
     [](Editor& e) {
         e.press("right", 3);
         EXPECT_EQ(e.ed->_numRowTxt->text(), "15");
         e.press("lay1");
         e.press("tile1");
         e.tapCell(0, 7);
     },
     [](Editor& e, const LevelRecord& r) {
         EXPECT_EQ(r.width, 16);
         EXPECT_EQ(r.cell(1, 15, 7), 1);
         EXPECT_EQ(e.items(1), 1);
     }},
    {"ScrollingLeftStopsAtColumnZero", emptyLevel(40),
     [](Editor& e) {
         // The column should go 0, 0, 5, 0, 0. The first press checks that scrolling left from the
         // start leaves no hidden offset for the following press to right to work off.
         e.press("left");
         e.press("right");
         e.press("left", 2);
         EXPECT_EQ(e.ed->_numRow, 0);
         EXPECT_EQ(e.ed->_numRowTxt->text(), "0");
         for (int k = 0; k < 6; ++k) EXPECT_EQ(e.ed->layer(k).x, 0);
         e.press("lay1");
         e.press("tile1");
         e.tapCell(0, 7);
     },
     [](Editor&, const LevelRecord& r) {
         EXPECT_EQ(r.width, 1);
         EXPECT_EQ(r.cell(1, 0, 7), 1);
     }},
    {"TouchesOffTheEightRowsPaintNothing", emptyLevel(5),
     [](Editor& e) {
         e.press("lay1");
         e.press("tile1");
         // The eight rows are 8 x 36 = 288 px high and end at the ground line. Both outer edges
         // count as outside, as do the points below the ground and near the top of the screen. The
         // factor 1.0 gives the braced list a single element type.
         for (double y : {GV::grY - 288.0, 1.0 * GV::grY, GV::grY + 20.0, 20.0})
             e.h->tap(Editor::cellX(2), y);
         e.press("tile2");  // a palette tap chooses, it does not paint
         e.press("save");   // nor does a button
     },
     [](Editor& e, const LevelRecord& r) {
         EXPECT_EQ(e.items(1), 0);
         EXPECT_EQ(r.width, 1);
     }},
    {"TheRowsMeetAtTheirEdges", emptyLevel(5),
     [](Editor& e) {
         e.press("lay1");
         e.press("tile1");
         // Row k begins 36 * k px below grY - 288, so half a pixel inward is enough to reach rows
         // 0 and 7.
         e.h->tap(Editor::cellX(1), GV::grY - 288.0 + 0.5);  // just inside the top row
         e.h->tap(Editor::cellX(1), GV::grY - 0.5);          // just inside the ground row
         e.h->tap(Editor::cellX(2), GV::grY - 36.0);         // the line between rows 6 and 7 ...
     },
     [](Editor&, const LevelRecord& r) {
         EXPECT_EQ(r.cell(1, 1, 0), 1);
         EXPECT_EQ(r.cell(1, 1, 7), 1);
         EXPECT_EQ(r.cell(1, 2, 6), 1);  // ... belongs to the row above it
         EXPECT_EQ(r.cell(1, 2, 7), 0);
     }},
    {"TheRightmostCellOnScreenIsPainted", emptyLevel(5),
     [](Editor& e) {
         e.press("lay3");
         e.press("enemy4");
         e.h->tap(GV::scr_X - 1.0, Editor::cellY(7));
     },
     [](Editor&, const LevelRecord& r) {
         // Integer division finds the column under the last pixel: 759 / 36 = 21 at width 760, 24
         // at 888 and 30 at 1083. All lie beyond the level's five columns, so painting there also
         // has to widen the saved level.
         const int last = (GV::scr_X - 1) / 36;
         EXPECT_EQ(r.width, last + 1);
         EXPECT_EQ(r.cell(3, last, 7), 4);
     }},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PaintCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const PaintCase& c, std::ostream* os) {
    *os << c.name;
}

// The parameter is a pair of painting case and screen width; the fixture itself holds no state.
class RedactorPaint : public ::testing::TestWithParam<std::tuple<PaintCase, int>> {};

TEST_P(RedactorPaint, EdgeCase) {
    const auto& [c, width] = GetParam();
    Editor e(width);
    // The cases work out their tap positions from GV::scr_X, so a wrong width would make every
    // later result meaningless.
    ASSERT_EQ(GV::scr_X, width);
    e.open(2, &c.level);
    c.work(e);
    c.check(e, e.saved());
}

// Combine runs every case at every width. The name generator appends the width to keep names
// distinct, as in PaintingReplacesWhatTheCellHeld_888.
INSTANTIATE_TEST_SUITE_P(AllWidths, RedactorPaint,
                         ::testing::Combine(::testing::ValuesIn(kPaintCases),
                                            ::testing::Values(760, 888, 1083)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::to_string(std::get<1>(info.param));
                         });

TEST(Redactor, APackedLevelKeepsItsNumbersWhenSavedUntouched) {
    Editor e;
    e.open(7);
    // The packed JSON is parsed separately as the reference, so the expected numbers follow the
    // level's data instead of being written here.
    auto packed = LevelRecord::fromJson(*GV::assets->getObject("level_7"), nullptr);
    ASSERT_TRUE(packed);
    const LevelRecord r = e.saved();
    EXPECT_EQ(r.income, packed->income);
    EXPECT_EQ(r.time, packed->time);
    EXPECT_EQ(r.money, packed->money);
    EXPECT_EQ(e.ed->_incomeTxt->text(), std::to_string(packed->income));
}

// The grid fills the screen's width and the controls keep to its edges, whatever the width.
TEST(Redactor, GridAndControlsFollowTheScreenWidth) {
    for (int width : {760, 888, 1083}) {
        SCOPED_TRACE(width);
        Editor e(width);
        ScrRedactor& ed = e.open(12);
        // At 760 px this takes at least 22 columns, as 21 * 36 = 756 falls 4 px short.
        EXPECT_GE(ScrRedactor::gridColumns() * 36, width);
        EXPECT_GE(ScrRedactor::gridColumns(), 21);
        // Nine rows of pictures: the eight that can be painted and one under the ground line.
        EXPECT_EQ(ed.lay_cell->numChildren(), 9 * ScrRedactor::gridColumns());
        const auto buttons = ed.namedButtons();
        for (const char* name : {"quit", "right"}) {
            const eng::Rect b = buttons.at(name)->getBounds(nullptr);
            EXPECT_LE(b.x + b.width, width) << name;
            EXPECT_GE(b.x + b.width, width - 12) << name << " stands at the right edge";
        }
        const eng::Rect left = buttons.at("left")->getBounds(nullptr);
        EXPECT_GE(left.x, 0);
        EXPECT_LE(left.x, 12);
        // The grid's lowest row lies under the ground line, its top row 288 px above it.
        const eng::Rect grid = ed.lay_cell->getBounds(nullptr);
        EXPECT_EQ(grid.y, GV::grY - 288);
        EXPECT_EQ(grid.y + grid.height, GV::grY + 36 - 1) << "35 px pictures in 36 px cells";
        // The last picture is 35 px wide in its 36 px cell, so it may end one pixel before the
        // screen does.
        EXPECT_GE(grid.x + grid.width, width - 1);
        // Every palette's marker starts on its first slot.
        for (const auto& m : {ed._select_tile, ed._select_tile2, ed._select_tile3}) {
            EXPECT_EQ(m->x, 100);
            EXPECT_EQ(m->y, GV::grY + 50);
        }
    }
}

// Each layer button turns green alone and shows its palette (and the grid, except for enemies).
TEST(Redactor, LayerButtonsShowTheirPalette) {
    struct Row {
        int layer;
        bool grid, tiles, enemies, objects;
    };
    // Layers 0 and 5 use the objects, 1, 2 and 4 the tiles, and 3 the enemies. Hiding the grid on
    // layer 3 does not stop painting there.
    const Row rows[] = {{0, true, false, false, true}, {1, true, true, false, false},
                        {2, true, true, false, false}, {3, false, false, true, false},
                        {4, true, true, false, false}, {5, true, false, false, true}};
    Editor e;
    ScrRedactor& ed = e.open(4);
    EXPECT_TRUE(ed.lay_9->visible) << "the editor starts on layer 0";
    for (const auto& r : rows) {
        SCOPED_TRACE(r.layer);
        ASSERT_TRUE(e.press("lay" + std::to_string(r.layer)));
        EXPECT_EQ(ed._cur_lay, r.layer);
        EXPECT_EQ(ed.lay_cell->visible, r.grid);
        EXPECT_EQ(ed.lay_6->visible, r.tiles);
        EXPECT_EQ(ed.lay_8->visible, r.enemies);
        EXPECT_EQ(ed.lay_9->visible, r.objects);
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(ed._btnLay[static_cast<std::size_t>(k)]->upState()->name,
                      k == r.layer ? "btn_green0000" : "btn_grey0000");
            // Comparing two booleans checks both directions: the chosen layer is fully opaque and
            // no other layer is.
            EXPECT_EQ(ed.layer(k).alpha == 1.0, k == r.layer) << "the others are dimmed";
            EXPECT_TRUE(ed.layer(k).visible);
        }
    }
}

// Palettes: which values each episode offers, where each slot stands, and that a painted item
// shows the picture of its palette button.
TEST(Redactor, PalettesOfferTheEpisodesValuesInRowsOfFifteen) {
    struct Row {
        int mission;
        std::string button;
        bool offered;
        int slot;  // position in its palette
    };
    // Slot 0 holds the eraser. In mission 3 a tile's slot equals its value; in mission 13 the
    // tiles begin at 17, so the slot is the value less 16, as with tile34 in slot 18. Rows not
    // offered carry an unused slot of 0.
    const Row rows[] = {
        {3, "tile0", true, 0},      {3, "tile1", true, 1},     {3, "tile16", true, 16},
        {3, "tile17", false, 0},    {13, "tile17", true, 1},   {13, "tile34", true, 18},
        {13, "tile16", false, 0},   {13, "tile1", false, 0},   {3, "enemy0", true, 0},
        {3, "enemy16", true, 16},   {3, "enemy17", false, 0},  {13, "object29", true, 29},
        {13, "object30", false, 0}, {3, "object15", true, 15},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.mission) + " " + r.button);
        Editor e;
        ScrRedactor& ed = e.open(r.mission);
        // Objects need no press, because the editor opens on layer 0, whose palette they are.
        if (r.button.rfind("tile", 0) == 0) e.press("lay1");
        if (r.button.rfind("enemy", 0) == 0) e.press("lay3");
        const auto buttons = ed.namedButtons();
        ASSERT_EQ(buttons.count(r.button) > 0, r.offered);
        if (!r.offered) continue;
        const auto& b = buttons.at(r.button);
        // Fifteen slots to a row, 38 px apart: slot 18 is the fourth of the second row, at x = 100
        // + 38 * 3 = 214 and y = grY + 88.
        EXPECT_EQ(b->x, 100 + 38 * (r.slot % 15));
        EXPECT_EQ(b->y, GV::grY + 50 + 38 * (r.slot / 15));
    }
}

TEST(Redactor, ChoosingMovesTheMarkerAndAPaintedItemShowsItsPalettePicture) {
    struct Row {
        int layer;
        std::string button;
        std::string picture;  // of the painted item
    };
    const Row rows[] = {{3, "enemy7", "R_en0007"},    {3, "enemy16", "R_en0016"},
                        {1, "tile9", "J_tiles0009"},  {4, "tile10", "J_tiles0010"},
                        {0, "object9", "ob_09_0000"}, {5, "object12", "ob_12_0000"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.button);
        Editor e;
        ScrRedactor& ed = e.open(5, nullptr);
        e.press("lay" + std::to_string(r.layer));
        ASSERT_TRUE(e.press(r.button));
        const auto b = ed.namedButtons().at(r.button);
        // The remainder by 5 is 0 for layers 0 and 5, the two that use the object marker.
        const auto& marker = r.layer == 3 ? ed._select_tile2
                                          : (r.layer % 5 == 0 ? ed._select_tile3 : ed._select_tile);
        EXPECT_EQ(marker->x, b->x);
        EXPECT_EQ(marker->y, b->y);
        // The mission's own level may already have items on this layer, so the test compares
        // counts instead of expecting one.
        const int before = e.items(r.layer);
        // Forty presses scroll 200 columns, putting the tap in column 203. An empty cell is needed
        // there, since replacing an item would leave the count unchanged.
        e.press("right", 40);  // columns no level of the campaign fills
        e.tapCell(3, 4);
        ASSERT_EQ(e.items(r.layer), before + 1);
        // The newest item is the layer's last child.
        auto* item = ed.layer(r.layer).getChildAt(e.items(r.layer) - 1);
        std::string name;
        // The item is either a TileImg or a BackObj, which keep their pictures in different
        // members. If neither cast fits, the name stays empty and the comparison fails.
        if (auto* t = dynamic_cast<TileImg*>(item)) name = t->_img->texture()->name;
        if (auto* o = dynamic_cast<BackObj*>(item)) name = o->_sprite->texture()->name;
        EXPECT_EQ(name, r.picture);
        if (r.layer == 3) {
            auto* btn = dynamic_cast<BtnTile*>(b.get());
            ASSERT_TRUE(btn);
            EXPECT_EQ(btn->_img->texture()->name, name) << "the enemy looks like its button";
        }
    }
}

}  // namespace
