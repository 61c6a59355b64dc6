#pragma once
#include <memory>
#include <string>

#include "core/IGameObject.h"
#include "engine/display/MovieClip.h"

// A one-shot frame animation at a point (explosions, trails, smoke) on lay_4.
class Effect : public IGameObject,
               public eng::MovieClip::FrameWatch,
               public std::enable_shared_from_this<Effect> {
public:
    ~Effect() override;
    std::shared_ptr<eng::MovieClip> _sprite;
    int _totalFrame = 0;
    bool _isFree = false;
    // Creates, shows and registers an effect (the object keeps itself alive through the lists).
    static std::shared_ptr<Effect> make(int posX, int posY, const std::string& name, int fps);
    void init(int posX, int posY, const std::string& name, int fps);
    void update() override;
    void free() override;

private:
    // Its clip shows its last frame: the next update of the effects frees it. Until then its
    // turns in that list are passed over.
    void frameReached(eng::MovieClip& clip) override;
};
