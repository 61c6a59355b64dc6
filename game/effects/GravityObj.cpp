/*
 * Moves a piece of debris through its whole life, frame by frame. Each update applies the glide,
 * the fall with its bounces and the turning as independent motions, each with its own end. Once
 * the lifetime has run out the piece sinks into the ground and frees itself; if it comes to rest
 * earlier, it asks the effects list to skip it until then.
 */
#include "effects/GravityObj.h"

#include "core/Amath.h"
#include "core/GV.h"
#include "core/Game.h"
#include "engine/assets/AssetManager.h"

std::shared_ptr<GravityObj> GravityObj::make(int posX, int posY, const std::string& texture,
                                             bool right, double spX, double grX, double spY,
                                             double grY, double jY, double rot, double ang,
                                             int numR) {
    auto g = std::make_shared<GravityObj>();
    g->init(posX, posY, texture, right, spX, grX, spY, grY, jY, rot, ang, numR);
    return g;
}

void GravityObj::init(int posX, int posY, const std::string& texture, bool right, double spX,
                      double grX, double spY, double grY, double jY, double rot, double ang,
                      int numR) {
    eng::TexturePtr tex = GV::assets ? GV::assets->getTexture(texture) : nullptr;
    _sprite = std::make_shared<eng::Image>(tex);
    const double h = tex ? tex->height : 0;
    _sprite->pivotX = (tex ? tex->width : 0) / 2;
    _sprite->pivotY = h / 2;
    _sprite->x = posX;
    _sprite->y = posY;
    _sprite->rotation = ang;
    _sprite->touchable = false;
    _isRight = right;
    _speedX = spX;
    _gravX = grX;
    _speedY = spY;
    _gravY = grY;
    _jumpY = jY;
    _r = rot;
    _numR = numR;
    // Rests sunk 5 px into the ground.
    _posY = static_cast<int>(GV::grY - h / 2 + 5);
    _time = GV::real_time + 3000;
    if (numR > 0) {
        _isRotation = true;
        // A tilted piece first turns back upright.
        _targAng = ang != 0 ? 0 : (right ? 3.14 : -3.14);
    }
    if (GV::game) {
        if (GV::game->lay_2) GV::game->lay_2->addChild(_sprite);
        GV::game->effects.add(shared_from_this());
    }
}

void GravityObj::update() {
    if (_isFree || !_sprite) return;
    auto& s = *_sprite;
    if (_speedX != 0) {
        // The step is taken before the slowdown, and the clamp at zero keeps the piece from
        // sliding back. To the right, speed 3 with slowdown 1 moves it 3, 2 and 1 px, then it
        // stops. To the left the speed is negative and the slowdown is added.
        s.x += _speedX;
        if (_isRight) {
            _speedX -= _gravX;
            if (_speedX < 0) _speedX = 0;
        } else {
            _speedX += _gravX;
            if (_speedX > 0) _speedX = 0;
        }
    }
    if (_isjump) {
        s.y += _speedY;
        _speedY += _gravY;
        if (s.y > _posY) {
            s.y = _posY;
            // After the first ground contact at most the current half-turn is finished.
            if (_numR > 1) _numR = 1;
            // Upward speeds are negative. A _jumpY of -4 bounces at -4, -2 and -1; the next
            // landing finds -0.5 and ends the fall.
            if (_jumpY > -1) {
                _isjump = false;
            } else {
                _speedY = _jumpY;
                _jumpY /= 2;
                _gravY = 1;
            }
        }
    }
    if (_isRotation) {
        s.rotation = Amath::stepToR(s.rotation, _targAng, _r);
        // A turn is finished on exact equality with the target. With turns left, the next target
        // lies another half-turn on in the same direction.
        if (s.rotation == _targAng) {
            _numR -= 1;
            if (_numR > 0)
                _targAng = s.rotation + (_isRight ? 3.14 : -3.14);
            else
                _isRotation = false;
        }
    }
    if (_time < GV::real_time) {
        s.y += 1;
        // Sinking goes 1 px per update: from 395 with the ground at 400, the piece is freed on
        // reaching 451.
        if (s.y > GV::grY + 50) free();
    } else if (_speedX == 0 && !_isjump && !_isRotation && GV::game) {
        // Lying still: nothing changes until it starts to sink, so its turns until then are
        // passed over (the list wakes it before the walk in which it sinks).
        GV::game->effects.leaveOutUntil(this, _time);
    }
}

void GravityObj::free() {
    if (_isFree) return;
    _isFree = true;
    // Leaving the display and the effects list may drop the last references, so this one holds the
    // object to the end of the method.
    auto keep = shared_from_this();
    if (_sprite) {
        _sprite->removeFromParent(true);
        _sprite.reset();
    }
    if (GV::game) GV::game->effects.remove(this);
}
