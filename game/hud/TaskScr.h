#pragma once
#include <memory>

#include "core/IGameObject.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/events/EventDispatcher.h"
#include "engine/text/TextField.h"

// The briefing card at the top of the battlefield: the mission's name and task. It leaves when
// the first hero enters.
class TaskScr : public IGameObject, public std::enable_shared_from_this<TaskScr> {
  public:
    std::shared_ptr<eng::Sprite> _sprite;
    std::shared_ptr<eng::Quad> _back1, _back2;
    std::shared_ptr<eng::Image> _pic;
    std::shared_ptr<eng::TextField> _nameTxt, _taskTxt;
    bool _isFree = false;
    bool _isOut = false;

    // The task's field and its type sizes (the largest, and the smallest a long task gets).
    static constexpr double kTaskW = 275, kTaskH = 40, kTaskSize = 20, kTaskMinSize = 14;

    static std::shared_ptr<TaskScr> make(int a, int b);
    void init(int, int);  // the two arguments are not used
    void update() override {}
    void free() override;
    void translate();

  private:
    void setTexts(int language);
    void fitTask();
    void watch();  // its own per-frame wait for the first hero, also while paused
    eng::ListenerId frameListener_ = 0;
};
