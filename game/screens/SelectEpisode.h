#pragma once
#include <memory>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/text/TextField.h"

// One episode box of the map: name, picture, how many of its missions are complete, and the
// lock badge while the episode cannot be chosen. Its position is the box's top centre.
class SelectEpisode : public eng::Sprite {
  public:
    static constexpr double kWidth = 166, kHeight = 280;
    SelectEpisode(double x, double y, int num);
    int _num;
    int _complete = 0;  // missions of the episode complete when the box was built
    std::shared_ptr<eng::TextField> _name, _numComplete;
    std::shared_ptr<eng::Image> _pic, _lock;

    void translate();
    void free();

  private:
    void setTexts(int lang);
};
