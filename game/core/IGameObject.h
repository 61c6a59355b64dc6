#pragma once

// Everything that lives in one of the battlefield's object lists.
class IGameObject {
public:
    virtual ~IGameObject() = default;
    virtual void update() = 0;
    // Leaves its list and the display; runs once (guarded by the object's _isFree).
    virtual void free() = 0;
};
