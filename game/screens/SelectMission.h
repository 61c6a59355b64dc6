#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "screens/BtnMission.h"

// The mission panel of the chosen episode: its map and the ten mission buttons on it. Its
// position is the panel's top-left corner.
class SelectMission : public eng::Sprite {
  public:
    static constexpr double kWidth = 490, kHeight = 280;
    struct Point {
        int x, y;
    };
    // The ten points of each episode's map (all three maps put them in the same places).
    static const std::array<Point, 10> _posArr0, _posArr1, _posArr2;

    SelectMission(double x, double y);
    int _num = 0;
    std::shared_ptr<eng::Image> _map;
    std::array<std::shared_ptr<BtnMission>, 10> _btn;  // _btn_0 .. _btn_9
    // The marker of the next mission to play: around the first open (not yet complete) mission
    // of the episode shown, hidden when there is none.
    std::shared_ptr<eng::Image> _next;

    void select(int episode);
    // Position 0..9 of the mission the marker stands at, or -1.
    int nextPosition() const;
    void free();

  private:
    std::vector<eng::TexturePtr> frames_;
};
