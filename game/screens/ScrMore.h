#pragma once
#include <memory>
#include <string>

#include "engine/display/Button.h"
#include "engine/text/TextField.h"
#include "screens/ScrOverlayBoard.h"

// The overlay that shows two more of our games; each picture opens that game's store page.
class ScrMore : public ScrOverlayBoard {
public:
    std::shared_ptr<eng::TextField> _nameTxt;
    std::shared_ptr<eng::Button> _btnBack, _game1, _game2;
    // Each game's name, on the dark band along the bottom of its picture (the button's label).
    std::shared_ptr<eng::TextField> _gameTxt1, _gameTxt2;
    // The band: its height, and the width the play badge takes at its right end.
    static constexpr double kBandH = 32, kBadgeW = 72, kGameNameSize = 17;

    static constexpr double kBoardW = 360, kBoardH = 336;

    void draw() override;
    void translate() override;
    void setTexts(int lang);  // 2 Russian, anything else English
    std::string screenName() const override { return "More"; }
    std::string backPress() const override { return "close"; }
    void touch_btns(eng::Button* target) override;

protected:
    std::vector<std::shared_ptr<eng::Button>> boardButtons() const override {
        return {_btnBack, _game1, _game2};
    }

private:
    static void openPage(const std::string& url, const char* which);
    static std::shared_ptr<eng::TextField> gameName(eng::Button& game);
};
