#pragma once
#include <cstdint>
#include <string>

#include "engine/display/Button.h"
#include "engine/text/TextField.h"

// One mission button of the map: its picture shows the mission's state (locked, open, complete)
// and its label the mission's number in the episode, 1 to 10.
class BtnMission : public eng::Button {
  public:
    explicit BtnMission(int num);
    int _num;  // position 0 to 9 in the episode
    static constexpr double kNumberSize = 19;
    static constexpr std::uint32_t kLockedColor = 0xc8cac4;  // a locked mission's number, greyed
    std::string _texName = "btn_mission0001";  // the picture shown
    std::shared_ptr<eng::TextField> _numTxt;   // "1" to "10"

    // Places the button on its point and listens for its own tap.
    void init(double x, double y);
    // Moves it and shows the state of its mission in the episode now chosen.
    void update(double x, double y);
    // The tap: an open or complete mission starts (or opens in the editor); a locked one does
    // nothing.
    void init_level();
    void free();

    // Mission number this button stands for now.
    int missionNumber() const;
};
