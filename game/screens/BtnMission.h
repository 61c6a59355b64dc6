#pragma once
#include <string>

#include "engine/display/Button.h"

// One mission button of the map: its picture shows the mission's state (locked, open, complete).
class BtnMission : public eng::Button {
  public:
    explicit BtnMission(int num);
    int _num;  // position 0 to 9 in the episode
    std::string _texName = "btn_mission0001";  // the picture shown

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
