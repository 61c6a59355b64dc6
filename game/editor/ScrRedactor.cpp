/*
 * Runs the level editor: it loads a mission's record, shows it as items on six layers, lets taps
 * change them and reads them back for saving. After loading, the level lives in the layers'
 * children and in the three counters, not in _myData. A palette button sets the current value,
 * paint() puts it on the current layer, and record() turns the items into a LevelRecord again.
 * _isData tells that the layers exist, and the methods that touch them test it first.
 */
#include "editor/ScrRedactor.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "battlefield/BackObj.h"
#include "battlefield/LevelManager.h"
#include "core/GV.h"
#include "editor/BtnTile.h"
#include "editor/TileImg.h"
#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/display/Button.h"
#include "engine/display/Quad.h"
#include "engine/events/Event.h"
#include "engine/runtime/Runtime.h"
#include "screens/MyButton.h"
#include "screens/ScreenManager.h"

namespace {

constexpr std::uint32_t kWhite = 0xffffff;
constexpr std::uint32_t kLabel = 0xc8ccb8;
constexpr int kMinColumns = 21;
constexpr int kGridRows = 9;  // the level's eight rows and the row under the ground line
enum Palette { kTiles, kEnemies, kObjects };

// The episode whose pictures the editor shows: the one chosen on the map, else the mission's.
int episodeIndex() {
    // A negative episode means that none is chosen; mission 14 then gives 14 / 10 = 1.
    const int e = GV::episode >= 0 ? GV::episode : GV::mission / 10;
    return std::clamp(e, 0, 2);
}

// The last frame of a picture sequence ("R_en" has R_en0000 .. R_en0016: 16).
int lastFrame(const std::string& prefix) {
    if (!GV::assets) return 0;
    // Counts names, so the frames must be numbered from 0000 without gaps. With no picture found
    // the answer is 0, as with a single one, so a palette filled up to it still gets value 0.
    return std::max(0, static_cast<int>(GV::assets->getTextureNames(prefix).size()) - 1);
}

int cutToInt(double v) {
    return static_cast<int>(v);  // items stand on whole pixels; a cut, as the record wants
}

// Anything that is neither kind counts as 0, the number record() gives an empty cell.
int itemNum(const eng::DisplayObject* o) {
    if (auto* b = dynamic_cast<const BackObj*>(o)) return b->_num;
    if (auto* t = dynamic_cast<const TileImg*>(o)) return t->_num;
    return 0;
}

void freeItem(eng::DisplayObject* o) {
    if (auto* b = dynamic_cast<BackObj*>(o)) {
        b->free();
    } else if (auto* t = dynamic_cast<TileImg*>(o)) {
        t->free();
    } else {
        o->removeFromParent(true);
    }
}

// The layer's items in child order: freeing one changes the list, so walk a copy.
std::vector<std::shared_ptr<eng::DisplayObject>> itemsOf(const eng::Sprite& lay) {
    // The copied pointers also keep each item alive until the caller's loop is done with it, even
    // when its layer lets go of it.
    return lay.children();
}

}  // namespace

void ScrRedactor::registerScreen() {
    ScreenManager::registerDefault("Redactor", [] { return std::make_shared<ScrRedactor>(); });
}

std::string ScrRedactor::looseFolder() {
    return GV::looseLevelFolder();  // where the missions of the development build read them
}

int ScrRedactor::gridColumns() {
    // Rounded up, so that a column cut by the right edge still gets its outlines.
    return std::max(kMinColumns, (GV::scr_X + kCell - 1) / kCell);
}

// Needs the layers built, as it dereferences them unchecked; an index out of range is pulled to
// the nearest layer.
eng::Sprite& ScrRedactor::layer(int k) const {
    const std::shared_ptr<eng::Sprite>* lays[6] = {&lay_0, &lay_1, &lay_2, &lay_3, &lay_4, &lay_5};
    return **lays[std::clamp(k, 0, 5)];
}

void ScrRedactor::activation() {
    load_data();
    ScrBase::activation();
}

void ScrRedactor::load_data() {
    if (_isData) return;  // built once
    if (!GV::assets) {
        eng::Log::write("Redactor: no assets; the editor is not built");
        return;
    }
    std::string source, fault;
    std::optional<LevelRecord> rec = LevelManager::missionRecord(GV::mission, source, fault);
    if (rec) {
        _myData = std::move(*rec);
    } else {
        // The designer can still build a level from nothing and save it over the broken one.
        eng::Log::write("Redactor: " + source + " " + fault + "; editing an empty level");
        _myData = LevelRecord();
        _myData.time = 120;
        _myData.money = 500;
        _myData.income = 15;
    }
    // Set before build(), because buildControls() ends with set_layer(0), which returns at once
    // while this is false. The palettes would then all stay visible together.
    _isData = true;
    build();
    add_objects();
    attachHandlers();
}

void ScrRedactor::attachHandlers() {
    // A second set of listeners would make one tap count twice, for example two steps of a
    // counter. deactivation() clears the flag when it takes them off.
    if (handlers_) return;
    handlers_ = true;
    for (auto& b : buttons_)
        b->addEventListener(eng::Event::TRIGGERED, [this](eng::Event& e) { touch_btns(e); });
    addEventListener(eng::Event::TOUCH, [this](eng::Event& e) {
        auto& te = static_cast<eng::TouchEvent&>(e);
        const eng::Touch* t = te.getTouch(this, eng::TouchPhase::Ended);
        if (!t) return;
        // A touch that ends on a button or a palette belongs to it, never to the grid below.
        for (const eng::DisplayObject* o = t->target; o && o != this; o = o->parent())
            if (dynamic_cast<const eng::Button*>(o) || dynamic_cast<const BtnTile*>(o)) return;
        // Touches come in global coordinates, while paint() compares with the ground line and the
        // layers' x, which are in this screen's own.
        const eng::Point p = globalToLocal({t->globalX, t->globalY});
        paint(p.x, p.y);
    });
}

// The order of the addChild calls is the depth: backdrop, background, cell outlines, item layers,
// ground, then the controls on top. Moving a block changes what covers what.
void ScrRedactor::build() {
    const int W = GV::scr_X, H = GV::scr_Y, grY = GV::grY, e = episodeIndex();
    // Taps anywhere on the screen reach its touch handler through this backdrop.
    addChild(std::make_shared<eng::Quad>(W, H, 0x1b2016));

    // Episodes 1 and 2 share the second picture. The escaped bytes are part of the texture's name
    // and must stay as they are.
    const std::string back = "Ba\xD1\x81k" + std::to_string(std::min(e, 1) + 1);
    for (double bx = 0; bx < W; bx += 898) {
        auto img = addCornerPicture(*this, back);
        img->x = bx;
        // The lower edge ends 6 px under the ground line, where the ground pieces added later
        // cover it.
        img->y = grY + 6 - img->texture()->height;
    }

    // The outlines stay put when the level scrolls. scroll() moves the layers by whole cells, so a
    // fixed grid still lines up with the items.
    lay_cell = std::make_shared<eng::Sprite>();
    for (int i = 0; i < kGridRows; ++i) {
        for (int j = 0; j < gridColumns(); ++j) {
            auto cell = addCornerPicture(*lay_cell, "J_tiles0000");
            cell->x = kCell * j;
            cell->y = grY - kCell * i;
        }
    }
    addChild(lay_cell);

    for (auto* lay : {&lay_0, &lay_1, &lay_2, &lay_3, &lay_4, &lay_5}) {
        *lay = std::make_shared<eng::Sprite>();
        (*lay)->touchable = false;
        addChild(*lay);
    }

    const std::string ground = "Ground000" + std::to_string(std::min(e, 1));
    // The 120 px pieces overlap by 1 px, as on the battlefield, so no seam shows when scaled.
    for (int i = 0; - 10 + 119 * i < W || i < 9; ++i) {
        auto g = addCornerPicture(*this, ground);
        g->x = -10 + 119 * i;
        g->y = grY;
        g->touchable = false;
    }
    buildControls();
}

void ScrRedactor::buildControls() {
    const int W = GV::scr_X, H = GV::scr_Y, grY = GV::grY, e = episodeIndex();
    // Below the ground line: a dark band under the palettes so their pictures read on any ground.
    auto band = std::make_shared<eng::Quad>(W, H - (grY + kPaletteDY - 8), 0x141812);
    band->y = grY + kPaletteDY - 8;
    band->alpha = 0.72;
    addChild(band);

    _numRowTxt = std::make_shared<eng::TextField>(90, 26, "0", "FONT", 20, kWhite);
    _numRowTxt->setHAlign(eng::HAlign::Left);
    _numRowTxt->x = 8;
    _numRowTxt->y = grY + kPaletteDY;
    _numRowTxt->touchable = false;
    addChild(_numRowTxt);

    // lay_6, lay_8 and lay_9 take the tile, enemy and object palettes, all in the same place;
    // set_layer() shows the one that fits the current layer.
    lay_6 = std::make_shared<eng::Sprite>();
    lay_7 = std::make_shared<eng::Sprite>();
    lay_8 = std::make_shared<eng::Sprite>();
    lay_9 = std::make_shared<eng::Sprite>();
    for (auto& lay : {lay_6, lay_7, lay_8, lay_9}) addChild(lay);

    // The top strip: the counters at the left, the layer buttons, save and quit at the right.
    _timeTxt = counter("time", 4, _myData.time, "time", _btnTimeUp, _btnTimeDown);
    _moneyTxt = counter("money", 88, _myData.money, "money", _btnMoneyUp, _btnMoneyDown);
    _incomeTxt = counter("income", 172, _myData.income, "income", _btnIncomeUp, _btnIncomeDown);
    for (int k = 0; k < 6; ++k) {
        _btnLay[static_cast<std::size_t>(k)] =
            button("lay" + std::to_string(k), k == 0 ? "btn_green0000" : "btn_grey0000",
                   286 + 60 * k, 19, 0.8, "lay " + std::to_string(k));
    }
    _btnSave = button("save", "btn_save0000", W - 108, 19, 0.7);
    _btnQuit = button("quit", "btn_quit0000", W - 38, 19, 0.62);
    _btnRight = button("right", "btnRight0000", W - 36, H - 28, 0.9);
    _btnLeft = button("left", "btnRight0000", 36, H - 28, 0.9);
    // The right arrow's picture, mirrored. button() has already set the scale, so only its sign is
    // turned here, to -0.9.
    _btnLeft->scaleX = -_btnLeft->scaleX;

    std::vector<int> tiles = {0};
    const int lastTile = lastFrame("J_tiles");
    // Episode 0 offers tiles 1 to 16 at most, episode 1 those from 17 on, and episode 2 all of
    // them. Value 0 is already in the list, so every episode can erase.
    const int first = e == 1 ? 17 : 1, last = e == 0 ? std::min(16, lastTile) : lastTile;
    for (int v = first; v <= last; ++v) tiles.push_back(v);
    std::vector<int> enemies, objects;
    for (int v = 0; v <= lastFrame("R_en"); ++v) enemies.push_back(v);
    for (int v = 0; v <= lastFrame("Ob_btn"); ++v) objects.push_back(v);
    palette(*lay_6, tiles, kTiles);
    palette(*lay_8, enemies, kEnemies);
    palette(*lay_9, objects, kObjects);
    // Last, because it sets the layer buttons' pictures and shows or hides the palettes, which
    // must exist by now.
    set_layer(0);
}

std::shared_ptr<MyButton> ScrRedactor::button(const std::string& name, const std::string& texture,
                                              double bx, double by, double scale,
                                              const std::string& label) {
    auto b = std::make_shared<MyButton>(texture, "");
    b->init(bx, by, 15, kWhite, label);
    b->scaleX = b->scaleY = scale;
    addChild(b);
    nameButton(name, b);
    // attachHandlers(), deactivation() and free() all go through this list, so a button left out
    // of it would neither react nor be freed.
    buttons_.push_back(b);
    return b;
}

std::shared_ptr<eng::TextField> ScrRedactor::counter(const std::string& label, double cx, int value,
                                                     const std::string& name,
                                                     std::shared_ptr<MyButton>& up,
                                                     std::shared_ptr<MyButton>& down) {
    auto title = std::make_shared<eng::TextField>(60, 13, label, "FONT", 11, kLabel);
    title->setHAlign(eng::HAlign::Left);
    title->x = cx;
    title->y = 1;
    title->touchable = false;
    addChild(title);
    auto txt = std::make_shared<eng::TextField>(62, 22, std::to_string(value), "FONT", 17, kWhite);
    txt->setHAlign(eng::HAlign::Left);
    txt->x = cx;
    txt->y = 14;
    txt->touchable = false;
    addChild(txt);
    up = button(name + "Up", "triangle0000", cx + 70, 10, 1.0);
    // About a quarter turn in radians, and the opposite one below, so one triangle picture serves
    // both buttons.
    up->rotation = -1.6;
    down = button(name + "Down", "triangle0000", cx + 70, 29, 1.0);
    down->rotation = 1.6;
    return txt;
}

void ScrRedactor::palette(eng::Sprite& lay, const std::vector<int>& values, int kind) {
    const char* names[] = {"tile", "enemy", "object"};
    for (std::size_t s = 0; s < values.size(); ++s) {
        // The slot follows the place in the list, not the value: in episode 1 the tiles are 0, 17,
        // 18 and so on, and tile 17 stands in slot 1.
        const int px = kPaletteX + kSlot * static_cast<int>(s % kPerRow);
        const int py = GV::grY + kPaletteDY + kSlot * static_cast<int>(s / kPerRow);
        std::shared_ptr<BtnTile> b;
        if (kind == kTiles) b = BtnTile::make(px, py, values[s]);
        if (kind == kEnemies) b = BtnTile2::make(px, py, values[s]);
        if (kind == kObjects) b = BtnTile3::make(px, py, values[s]);
        lay.addChild(b);
        nameButton(names[kind] + std::to_string(values[s]), b);
        paletteButtons_.push_back(b);
    }
    // Added after the buttons to lie over them, and untouchable so that taps still reach the
    // button beneath. It starts on the first slot, which holds value 0 in all three palettes.
    auto marker = addCornerPicture(lay, "select0000");
    marker->touchable = false;
    marker->x = kPaletteX;
    marker->y = GV::grY + kPaletteDY;
    (kind == kTiles ? _select_tile : kind == kEnemies ? _select_tile2 : _select_tile3) = marker;
}

// Which layer takes which kind is also written into paint(), which picks the value, and
// set_layer(), which picks the palette. The three must agree, or a value from one palette would be
// drawn as another kind.
std::shared_ptr<eng::DisplayObject> ScrRedactor::makeItem(int k, int ix, int iy, int value) const {
    if (k == 0 || k == 5) return BackObj::make(ix, iy, value);
    if (k == 3) return TileImg2::make(ix, iy, value);
    return TileImg::make(ix, iy, value);
}

void ScrRedactor::add_objects() {
    _time = _myData.time;
    _money = _myData.money;
    _income = _myData.income;
    showCounters();
    for (int j = 0; j < _myData.width; ++j) {
        for (int i = 0; i < kRows; ++i) {
            for (int k = 0; k < 6; ++k) {
                const int v = _myData.cell(k, j, i);
                // Row 0 is the top row, at grY - kCell * kRows, and the last row ends on the
                // ground line. record() looks items up by the same formula, so change both
                // together. A value of 0 is an empty cell and gets no item.
                if (v > 0)
                    layer(k).addChild(
                        makeItem(k, kCell * j, GV::grY - kCell * kRows + kCell * i, v));
            }
        }
    }
}

void ScrRedactor::showCounters() {
    if (_timeTxt) _timeTxt->setText(std::to_string(_time));
    if (_moneyTxt) _moneyTxt->setText(std::to_string(_money));
    if (_incomeTxt) _incomeTxt->setText(std::to_string(_income));
    if (_numRowTxt) _numRowTxt->setText(std::to_string(_numRow));
}

// Each palette keeps its own value, so going back to a layer brings back the choice last made for
// it.
void ScrRedactor::select_tile(int sx, int sy, int value) {
    _cur_tile = value;
    if (_select_tile) _select_tile->x = sx, _select_tile->y = sy;
}

void ScrRedactor::select_tile2(int sx, int sy, int value) {
    _cur_tile2 = value;
    if (_select_tile2) _select_tile2->x = sx, _select_tile2->y = sy;
}

void ScrRedactor::select_tile3(int sx, int sy, int value) {
    _cur_tile3 = value;
    if (_select_tile3) _select_tile3->x = sx, _select_tile3->y = sy;
}

void ScrRedactor::paint(double tx, double ty) {
    if (!_isData) return;
    const int grY = GV::grY;
    // Both limits are exclusive. The grid's extra row below the ground line therefore takes no
    // items.
    if (!(grY - kCell * kRows < ty && ty < grY)) return;
    eng::Sprite& lay = layer(_cur_lay);
    // A scrolled layer has a negative x, so taking it away gives the level's column: with _numRow
    // 3, a tap in the third visible column gives 5. floor() keeps a point left of the level at -1,
    // where a plain cut would make it column 0.
    const int column = static_cast<int>(std::floor((tx - lay.x) / kCell));
    // The view never scrolls past column 0, and the game reads no wider level than this.
    if (column < 0 || column >= LevelRecord::kMaxWidth) return;
    const int px = column * kCell;
    // The top edge of the tapped cell, counted up from the ground. A tap half a cell above the
    // ground gives 0 + 1 and so grY - kCell, the lowest row; one exactly on a border between rows
    // belongs to the upper row.
    const int py = grY - (static_cast<int>(std::floor((grY - ty) / kCell)) + 1) * kCell;
    for (auto& item : itemsOf(lay)) {
        if (cutToInt(item->x) == px && cutToInt(item->y) == py) {
            freeItem(item.get());
            break;
        }
    }
    const int value = _cur_lay == 3                      ? _cur_tile2
                      : (_cur_lay == 0 || _cur_lay == 5) ? _cur_tile3
                                                         : _cur_tile;
    // The loop above has already cleared the cell, so value 0 erases and any other value replaces.
    if (value != 0) lay.addChild(makeItem(_cur_lay, px, py, value));
}

void ScrRedactor::set_layer(int k) {
    // This covers GV::assets below as well, since load_data() sets the flag only when there are
    // assets.
    if (!_isData) return;
    _cur_lay = std::clamp(k, 0, 5);
    for (int i = 0; i < 6; ++i) {
        auto& b = _btnLay[static_cast<std::size_t>(i)];
        if (b)
            b->setUpState(GV::assets->getTexture(i == _cur_lay ? "btn_green0000" : "btn_grey0000"));
    }
    // The other layers stay in view, dimmed, so the designer sees which items a tap will change.
    for (int i = 0; i < 6; ++i) layer(i).alpha = i == _cur_lay ? 1.0 : 0.55;
    const bool objects = _cur_lay == 0 || _cur_lay == 5, enemies = _cur_lay == 3;
    lay_cell->visible = !enemies;
    lay_6->visible = !objects && !enemies;
    lay_8->visible = enemies;
    lay_9->visible = objects;
}

void ScrRedactor::scroll(int columns) {
    if (!_isData) return;
    const int next = _numRow + columns;
    const int visible = (GV::scr_X + kCell - 1) / kCell;
    // A step that would pass either end is refused whole, not shortened. The visible columns are
    // rounded up, so even one partly in view must lie within the widest level.
    if (next < 0 || next + visible > LevelRecord::kMaxWidth) return;
    _numRow = next;
    for (int k = 0; k < 6; ++k) layer(k).x = -kCell * _numRow;
    lay_7->x = -kCell * _numRow;
    showCounters();
}

// One handler serves all the buttons and tells them apart by address.
void ScrRedactor::touch_btns(eng::Event& e) {
    auto* t = e.target;
    auto is = [t](const std::shared_ptr<MyButton>& b) { return b && t == b.get(); };
    auto step = [this](int& v, int by, int lo, int hi) {
        // Kept inside what the level loader accepts, so a saved level always plays.
        v = std::clamp(v + by, lo, hi);
        showCounters();
    };
    for (int k = 0; k < 6; ++k)
        if (is(_btnLay[static_cast<std::size_t>(k)])) set_layer(k);
    using R = LevelRecord;
    if (is(_btnTimeUp)) step(_time, kTimeStep, R::kMinTime, R::kMaxTime);
    if (is(_btnTimeDown)) step(_time, -kTimeStep, R::kMinTime, R::kMaxTime);
    if (is(_btnMoneyUp)) step(_money, kMoneyStep, R::kMinMoney, R::kMaxMoney);
    if (is(_btnMoneyDown)) step(_money, -kMoneyStep, R::kMinMoney, R::kMaxMoney);
    if (is(_btnIncomeUp)) step(_income, kIncomeStep, R::kMinIncome, R::kMaxIncome);
    if (is(_btnIncomeDown)) step(_income, -kIncomeStep, R::kMinIncome, R::kMaxIncome);
    if (is(_btnRight)) scroll(kScrollStep);
    if (is(_btnLeft)) scroll(-kScrollStep);
    if (is(_btnSave)) save_data();
    if (is(_btnQuit)) {
        // Handlers go first, so that no further tap changes the level or asks for the map again.
        // Nothing is saved on this way out.
        deactivation();
        if (GV::SM) GV::SM->transition_screen("Map");
    }
}

LevelRecord ScrRedactor::record() const {
    LevelRecord r;
    if (!_isData) return r;
    int maxX = 0;
    for (int k = 0; k < 6; ++k)
        for (const auto& item : layer(k).children()) maxX = std::max(maxX, cutToInt(item->x));
    // The rightmost item sets the width, so empty columns after it are dropped. An item at 4 *
    // kCell gives 5 columns, and a level with no items still has one.
    r.width = maxX / kCell + 1;
    for (int k = 0; k < 6; ++k) {
        // The first item standing on a cell is the one written.
        std::map<std::pair<int, int>, int> cells;
        for (const auto& item : layer(k).children())
            cells.emplace(std::make_pair(cutToInt(item->x), cutToInt(item->y)),
                          itemNum(item.get()));
        auto& d = r.data[static_cast<std::size_t>(k)];
        d.assign(static_cast<std::size_t>(r.width) * kRows, 0);
        for (int c = 0; c < r.width; ++c) {
            for (int row = 0; row < kRows; ++row) {
                // Only an item standing exactly on a cell's corner is found; one anywhere else
                // would be missing from the record.
                auto it = cells.find({kCell * c, GV::grY - kCell * (kRows - row)});
                // Stored column after column: with eight rows, column 2 and row 3 go to 2 * 8 + 3
                // = 19.
                if (it != cells.end()) d[static_cast<std::size_t>(c * kRows + row)] = it->second;
            }
        }
    }
    // Taken from the mission alone, even when another episode is chosen for the pictures: missions
    // 0 to 9 give 1, 10 to 19 give 2, later ones 3.
    r.type = GV::mission < 10 ? 1 : GV::mission < 20 ? 2 : 3;
    r.time = _time;
    r.money = _money;
    r.income = _income;
    return r;
}

// Gives the path written to, or nullopt when there is no level, no runtime or no path from the
// dialog. The level on screen is untouched either way.
std::optional<std::string> ScrRedactor::save_data() {
    if (!_isData || !GV::runtime) return std::nullopt;
    eng::SaveOptions where;
    if (GV::isDEV && GV::runtime->isDesktop) {
        // The designer saves over the loose level the game plays in the development build.
        where.folder = looseFolder();
        where.replace = true;
    }
    const std::string name = "level_" + std::to_string(GV::mission) + ".json";
    auto path = GV::runtime->saveFileDialog(name, levelText(), where);
    if (!path) eng::Log::write("Redactor: " + name + " was not saved; the level is still here");
    return path;
}

void ScrRedactor::deactivation() {
    // Quitting calls this and free() calls it again, so the second call must do nothing.
    if (!handlers_) return;
    handlers_ = false;
    for (auto& b : buttons_) b->removeEventListeners(eng::Event::TRIGGERED);
    removeEventListeners(eng::Event::TOUCH);
    // These buttons keep their own listeners until free(), so they are switched off by refusing
    // touches.
    for (auto& b : paletteButtons_) b->touchable = false;
}

void ScrRedactor::free() {
    deactivation();
    // Without loaded data the layers were never made, and layer() would dereference null.
    if (_isData) {
        for (int k = 0; k < 6; ++k)
            for (auto& item : itemsOf(layer(k))) freeItem(item.get());
    }
    for (auto& b : paletteButtons_) b->free();
    paletteButtons_.clear();
    for (auto& b : buttons_) b->free();
    buttons_.clear();
    ScrBase::free();
}
