/*
 * Gives the projectiles their common life: launch() builds the sprite and registers the object,
 * flight() moves it by tween, trail() leaves puffs, blast() deals area damage and free() undoes
 * the registration. A flight marked as last ends in the virtual explosion(), where each kind
 * decides what happens.
 */
#include "heroes/Projectile.h"

#include "core/Amath.h"
#include "core/GV.h"
#include "core/Game.h"
#include "core/Unit.h"
#include "effects/Effect.h"
#include "engine/animation/Juggler.h"
#include "engine/assets/AssetManager.h"
#include "heroes/DebugBox.h"

// The pivot is a fraction of the texture: 0 and 0.5 put it in the middle of the left edge. The
// object must already be owned by a shared_ptr.
void Projectile::launch(int posX, int posY, const std::string& texture, double pivotFracX,
                        double pivotFracY) {
    x = posX;
    y = posY;
    touchable = false;
    _sprite = std::make_shared<eng::Image>(GV::assets->getTexture(texture));
    _sprite->pivotX =
        static_cast<int>(_sprite->texture() ? _sprite->texture()->width * pivotFracX : 0);
    _sprite->pivotY =
        static_cast<int>(_sprite->texture() ? _sprite->texture()->height * pivotFracY : 0);
    _sprite->touchable = false;
    addChild(_sprite);
    GV::game->lay_4->addChild(shared_from_this());
    GV::game->objs.add(asGameObject());
}

void Projectile::drawHitbox() {
    if (GV::debug) DebugBox::attach(*this, _p1, _p2);
}

std::shared_ptr<IGameObject> Projectile::asGameObject() {
    auto self = sharedAs<Projectile>();
    // Shares ownership with self but points at its IGameObject part.
    return std::shared_ptr<IGameObject>(self, static_cast<IGameObject*>(self.get()));
}

eng::Tween& Projectile::flight(double seconds, eng::Transition tr, bool last) {
    auto& t = GV::tweens->tween(shared_from_this(), seconds, tr);
    if (last) {
        std::weak_ptr<Projectile> w = sharedAs<Projectile>();
        t.onComplete([w] {
            // The weak pointer adds no owner, and a projectile freed earlier does not explode a
            // second time.
            if (auto p = w.lock(); p && !p->_isFree) p->explosion();
        });
    }
    return t;
}

void Projectile::trail(int& timer, const char* effect) {
    if (timer < GV::real_time) {
        Effect::make(static_cast<int>(x), static_cast<int>(y), effect, 12);
        // The caller keeps the timer, so each projectile has its own pace of one puff per 100 ms
        // or slower.
        timer = GV::real_time + 100;
    }
}

void Projectile::blast(const std::array<int, 7>& damages) {
    auto& list = GV::game->enemies.objects;
    Amath::HeldBox own(*this);
    // Runs backward because a hit may take units out of the list; removing the current one then
    // does not shift those still to be visited.
    for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(list.size())) continue;  // several left in one call
        // A look first; a share of the unit only for the hit, which may free it.
        const Unit* seen = list[i] ? list[i]->toUnit() : nullptr;
        if (!seen || seen->_isFree || seen->_index < 0 || seen->_index >= 7) continue;
        const int dmg = damages[seen->_index];
        // Only a negative entry skips the class; 0 still calls explosion() with no damage.
        if (dmg < 0) continue;  // a class this blast leaves alone needs no box
        if (!Amath::overlap(own.get(), Amath::boxOnStage(*seen))) continue;
        unitOf(list[i])->explosion(dmg);
    }
}

void Projectile::free() {
    if (_isFree) return;
    _isFree = true;
    auto keep = shared_from_this();  // objs may hold the last reference
    // Ends the tweens so that none goes on moving the freed object or reaches its completion.
    if (GV::tweens) GV::tweens->removeTweens(this);
    if (_sprite) {
        _sprite->removeFromParent(true);
        _sprite.reset();
    }
    if (GV::game) GV::game->objs.remove(this);
    removeFromParent(true);
}
