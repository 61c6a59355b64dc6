#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battlefield/LevelRecord.h"
#include "engine/display/Image.h"
#include "engine/text/TextField.h"
#include "screens/ScrBase.h"

class MyButton;
class BtnTile;
namespace eng {
struct Event;
}

// The level editor: a mission's level on its grid of 36 px cells, painted cell by cell on six
// layers (data0 to data5) from three palettes, with the clock, start money and income as
// counters, and written out as a level file through the save dialog.
class ScrRedactor : public ScrBase {
  public:
    static constexpr int kCell = 36;
    static constexpr int kRows = 8;        // rows of a level column
    static constexpr int kScrollStep = 5;  // columns per press of a scroll button
    static constexpr int kTimeStep = 5, kMoneyStep = 50, kIncomeStep = 1;
    // The palettes: first slot, slot pitch, slots per row.
    static constexpr int kPaletteX = 100, kPaletteDY = 50, kSlot = 38, kPerRow = 15;

    LevelRecord _myData;  // the record as loaded
    bool _isData = false;
    int _cur_lay = 0;
    int _cur_tile = 0, _cur_tile2 = 0, _cur_tile3 = 0;
    int _time = 0, _money = 0, _income = 0;
    int _numRow = 0;  // the first visible column
    std::shared_ptr<eng::TextField> _timeTxt, _moneyTxt, _incomeTxt, _numRowTxt;

    std::shared_ptr<eng::Sprite> lay_cell;
    std::shared_ptr<eng::Sprite> lay_0, lay_1, lay_2, lay_3, lay_4, lay_5;
    std::shared_ptr<eng::Sprite> lay_6, lay_7, lay_8, lay_9;
    std::shared_ptr<eng::Image> _select_tile, _select_tile2, _select_tile3;

    std::array<std::shared_ptr<MyButton>, 6> _btnLay;
    std::shared_ptr<MyButton> _btnQuit, _btnSave, _btnRight, _btnLeft;
    std::shared_ptr<MyButton> _btnTimeUp, _btnTimeDown, _btnMoneyUp, _btnMoneyDown;
    std::shared_ptr<MyButton> _btnIncomeUp, _btnIncomeDown;

    // Registers the screen under "Redactor" unless a screen of that name is registered already.
    static void registerScreen();

    std::string screenName() const override { return "Redactor"; }
    std::string backPress() const override { return "quit"; }
    void activation() override;    // loads the record, builds the screen, attaches the handlers
    void deactivation() override;  // no further taps reach the screen
    void free() override;

    void load_data();
    void add_objects();
    // Offers the level file to the save dialog; the path written, or nullopt.
    std::optional<std::string> save_data();
    void select_tile(int x, int y, int value);
    void select_tile2(int x, int y, int value);
    void select_tile3(int x, int y, int value);
    void touch_btns(eng::Event& e);

    // A touch that ended at (x, y), design pixels: paints the cell under it on the current layer.
    void paint(double x, double y);
    void set_layer(int k);
    // Moves the view by `columns` (a multiple of the scroll step); it stops at column 0 and
    // before the widest level the game reads.
    void scroll(int columns);

    // The level as it would be written now, and its text.
    LevelRecord record() const;
    std::string levelText() const { return record().toEditorText(); }
    eng::Sprite& layer(int k) const;  // lay_0 .. lay_5
    // Columns of the grid: enough to fill the screen's width, at least 21.
    static int gridColumns();
    // The loose level folder of the development build, beside the executable.
    static std::string looseFolder();

  private:
    void build();          // backdrop, background, grid, editing layers, ground
    void buildControls();  // counters, buttons, palettes
    void attachHandlers();
    std::shared_ptr<MyButton> button(const std::string& name, const std::string& texture, double x,
                                     double y, double scale, const std::string& label = "");
    std::shared_ptr<eng::TextField> counter(const std::string& label, double x, int value,
                                            const std::string& name, std::shared_ptr<MyButton>& up,
                                            std::shared_ptr<MyButton>& down);
    void palette(eng::Sprite& lay, const std::vector<int>& values, int kind);
    void showCounters();
    std::shared_ptr<eng::DisplayObject> makeItem(int k, int x, int y, int value) const;
    std::vector<std::shared_ptr<MyButton>> buttons_;
    std::vector<std::shared_ptr<BtnTile>> paletteButtons_;
    bool handlers_ = false;
};
