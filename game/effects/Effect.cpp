/*
 * Plays a clip once at a point and then removes it. After init the clip advances on the animation
 * clock while the effect sits passed over in the game's effects list. When the last frame shows,
 * frameReached wakes the effect, and its next update frees it.
 */
#include "effects/Effect.h"

#include "core/GV.h"
#include "core/Game.h"
#include "engine/assets/AssetManager.h"

std::shared_ptr<Effect> Effect::make(int posX, int posY, const std::string& name, int fps) {
    auto e = std::make_shared<Effect>();
    e->init(posX, posY, name, fps);
    return e;
}

void Effect::init(int posX, int posY, const std::string& name, int fps) {
    std::shared_ptr<const std::vector<eng::TexturePtr>> frames;
    if (GV::assets) frames = GV::assets->sharedFrames(name);
    // A rate of zero or less is raised to 1 frame per second.
    _sprite = std::make_shared<eng::MovieClip>(std::move(frames), fps > 0 ? fps : 1);
    _sprite->setLoop(false);
    // Index of the last frame, not the count: 12 frames give 11.
    _totalFrame = _sprite->numFrames() - 1;
    // Centred on the point, cut to whole pixels.
    const auto& tex = _sprite->texture();
    _sprite->pivotX = tex ? static_cast<int>(tex->width / 2) : 0;
    _sprite->pivotY = tex ? static_cast<int>(tex->height / 2) : 0;
    _sprite->x = posX;
    _sprite->y = posY;
    _sprite->touchable = false;
    if (GV::game) {
        if (GV::game->lay_4) GV::game->lay_4->addChild(_sprite);
        // shared_from_this needs an owning shared_ptr, so init must not run on an Effect built on
        // the stack or inside its constructor.
        GV::game->effects.add(shared_from_this());
        // Its update does nothing before the last frame: the clip tells when that comes.
        if (_sprite->currentFrame() < _totalFrame) {
            GV::game->effects.leaveOut(this);
            _sprite->watchFrame(_totalFrame, this);
        }
    }
    if (GV::animationClock) GV::animationClock->add(_sprite);
}

Effect::~Effect() {
    // The watch holds a plain pointer to this effect, and the clip can outlive it through other
    // owners, so the pointer is cleared here too.
    if (_sprite) _sprite->watchFrame(0, nullptr);
}

void Effect::frameReached(eng::MovieClip&) {
    // Waking is all that happens inside the clip's callback; the clip is torn down later, from
    // update.
    if (GV::game) GV::game->effects.wake(this);
}

void Effect::update() {
    if (_sprite && _sprite->currentFrame() >= _totalFrame) free();
}

void Effect::free() {
    if (_isFree) return;
    _isFree = true;
    auto keep = shared_from_this();  // the list below may hold the last reference
    if (_sprite) {
        _sprite->watchFrame(0, nullptr);
        _sprite->stop();
        if (GV::animationClock) GV::animationClock->remove(_sprite.get());
        _sprite->removeFromParent(true);
        _sprite.reset();
    }
    if (GV::game) GV::game->effects.remove(this);
}
