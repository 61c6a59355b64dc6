/*
 * Holds the map's parts and its small state machine: a tap on a box or on back starts a slide in
 * "move", and state_missions or state_episodes closes it. The string is compared literally in the
 * code, so a new state must be spelled the same wherever it is tested.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/display/Button.h"
#include "engine/text/TextField.h"
#include "screens/ScrBase.h"
#include "screens/ScreenArt.h"
#include "screens/SelectEpisode.h"
#include "screens/SelectMission.h"

// The campaign map: the episodes side by side, then the chosen episode's missions.
class ScrMap : public ScrBase {
  public:
    std::string _state = "episodes";  // "episodes", "move" or "missions"
    std::shared_ptr<SelectEpisode> _btnEp_1, _btnEp_2, _btnEp_3;
    std::shared_ptr<SelectMission> _screen_missions;
    std::shared_ptr<eng::Button> _btnBack, _btnAch, _btnLeader, _btnInfo, _btnSetteng,
        _btnRedactor;
    std::shared_ptr<eng::TextField> _name, _scoreTxt;

    void draw() override;
    void activation() override;
    void deactivation() override;
    void free() override;
    void translate() override;
    std::string screenName() const override { return "Map"; }
    std::string backPress() const override { return "back"; }

    void touch_btns(eng::DisplayObject* target);
    void onTouchEp(int index, eng::Event& e);
    void tween_episodes();
    // Called when the mission panel has finished sliding in; from then on back returns to the
    // episodes.
    void state_missions() { _state = "missions"; }
    void state_episodes() { _state = "episodes"; }

  private:
    void setTexts(int lang);
    std::shared_ptr<SelectEpisode> box(int index) const;
    // Filled by activation, emptied by deactivation and free.
    ScreenArt::Handlers handlers_;
};
