#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/display/Quad.h"
#include "engine/text/TextField.h"
#include "screens/ResultBoard.h"
#include "screens/ScrBase.h"
#include "screens/SaveNotice.h"
#include "screens/ScreenArt.h"

// The won-mission overlay: records the win, counts the score up, and on a tap leads on.
class ScrComplete : public ScrBase {
  public:
    int _curScore = 0;
    int _timer = 0;
    bool _newRecord = false;
    bool _isScore = true;
    int _score = 0;  // the mission score of this win
    std::shared_ptr<eng::Quad> _back;
    std::unique_ptr<ResultBoard> _board;
    std::shared_ptr<eng::Sprite> _sprite, _scrSprite, _bestSprite;
    std::shared_ptr<eng::TextField> _scrName, _scrTxt, _bestName, _bestTxt;
    std::unique_ptr<SaveNotice> _saveNotice;  // under the resting board: the win was not kept

    void draw() override;
    void activation() override;
    void deactivation() override;
    void free() override;
    void translate() override;
    std::string screenName() const override { return "Complete"; }
    std::string backPress() const override { return "board"; }
    void init_btn();
    void update();
    void onTouch(eng::Event& e);

    // Observes every call this screen makes to the game services: ("unlockAchievement", n),
    // ("submitScore", total), ("trySaveGame", 0). Tests and the campaign bot read it.
    static inline std::function<void(const std::string&, int)> onServiceCall;

  private:
    void recordWin();
    void setTexts(int lang);
    std::shared_ptr<eng::Sprite> scorePanel(std::shared_ptr<eng::TextField>& name,
                                            std::shared_ptr<eng::TextField>& value);
    ScreenArt::Handlers handlers_;
};
