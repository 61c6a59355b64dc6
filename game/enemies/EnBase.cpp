/*
 * Holds what the enemies share: registration, target search, three firing patterns, damage, debris
 * and the mapping from level codes to classes. update() searches until find_enemy() sets a target
 * and calls init_attack(); after that it runs attack() per frame until stop_attack() ends the
 * engagement. _aTime is the one timer for search pauses, aiming, shot gaps and reloads, so the
 * last write to it decides when the next step comes. A deadly hit goes through takeHit(), the
 * subclass's debris and die(), which pays the reward and frees the object.
 */
#include "enemies/EnBase.h"

#include "audio/MySound.h"
#include "core/Amath.h"
#include "core/GV.h"
#include "core/Game.h"
#include "effects/Effect.h"
#include "effects/GravityObj.h"
#include "enemies/E_1.h"
#include "enemies/E_10.h"
#include "enemies/E_11.h"
#include "enemies/E_12.h"
#include "enemies/E_13.h"
#include "enemies/E_14.h"
#include "enemies/E_15.h"
#include "enemies/E_16.h"
#include "enemies/E_2.h"
#include "enemies/E_3.h"
#include "enemies/E_4.h"
#include "enemies/E_5.h"
#include "enemies/E_6.h"
#include "enemies/E_7.h"
#include "enemies/E_8.h"
#include "enemies/E_9.h"
#include "enemies/GrMine.h"
#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "heroes/DebugBox.h"
#include "heroes/HeroBase.h"
#include "hud/TopMenu.h"

namespace {
// Enemies engage only once they stand left of this battlefield x: the heroes' line.
double targetLine() {
    return HeroBase::targetLine();
}
}  // namespace

// The object must already be held by a shared_ptr, and _index must be set, since GV::TM files the
// enemy under it. The timer starts 1000 ahead, so a new enemy does not search at once.
void EnBase::init(int posX, int posY) {
    x = posX;
    y = posY;
    if (GV::debug) DebugBox::attach(*this, _p1, _p2);
    auto self = sharedAs<EnBase>();
    GV::game->lay_2->addChild(self);
    GV::game->enemies.add(asGameObject());
    if (GV::TM) GV::TM->addToEnClass(self, _index);
    _aTime = GV::real_time + 1000;
}

// The flag is set first, so a nested or second call returns. Clips added by subclasses, such as
// rotors and pods, are covered by _clips. No reward is paid here.
void EnBase::free() {
    if (_isFree) return;
    _isFree = true;
    auto self = sharedAs<EnBase>();  // the lists may hold the last references
    _en.reset();
    if (GV::tweens) GV::tweens->removeTweens(this);
    for (auto& clip : _clips) {
        if (!clip) continue;
        if (GV::animationClock) GV::animationClock->remove(clip.get());
        clip->removeFromParent(true);
    }
    _clips.clear();
    _legs.reset();
    _body.reset();
    if (GV::TM) GV::TM->removeFromEnClass(this, _index);
    if (GV::game) GV::game->enemies.remove(this);
    removeFromParent(true);
}

void EnBase::update() {
    const int now = GV::real_time;
    if (!_isAttack) {
        if (_aTime < now) {
            // Spaces idle searches by 100. The fixed gun keeps this value, so its first shot waits
            // for it to pass; the burst gun replaces it with 300 for aiming.
            _aTime = now + 100;
            if (!liveTarget() && x < targetLine()) find_enemy();
        }
    } else {
        attack();  // the first attack step comes in the frame after the engagement
    }
}

void EnBase::emptyPod(eng::MovieClip& pod, bool& empty, int& reloadAt) {
    pod.visible = false;
    empty = true;
    reloadAt = GV::real_time + 2000;
}

void EnBase::refillPod(eng::MovieClip& pod, bool& empty, int reloadAt) {
    if (!_isAttack && empty && reloadAt < GV::real_time) {
        pod.visible = true;
        empty = false;
    }
}

// A second step in the same frame, called by subclasses after update(). An engagement just begun
// gets its first attack step here. If update() lost its target in mid-burst and _aTime has passed,
// a new one is sought at once, without the targetLine() check.
void EnBase::secondPass() {
    if (_isFree) return;
    if (!_isAttack && _aTime < GV::real_time) {
        if (!liveTarget()) find_enemy();
    }
    if (_isAttack) attack();
}

void EnBase::destroy() {
    if (paid_) return;
    paid_ = true;
    if (GV::TM) GV::TM->addmoney(_cn);
}

void EnBase::find_enemy() {
    if (GV::_isFog) return;
    for (std::size_t i = 0; i < _targets.size(); ++i) {
        const int cls = _targets[i];
        if (cls < 0 || cls >= static_cast<int>(GV::her_arr.size())) continue;
        for (const auto& hero : GV::her_arr[cls]) {
            // The earliest registered hero of the class that is still on the battlefield.
            if (!hero || hero->_isFree) continue;
            _en = hero;
            // _damages runs parallel to _targets: a hero of the fourth listed class takes the
            // fourth damage, and a missing entry gives 0.
            _power = i < _damages.size() ? _damages[i] : 0;
            init_attack();
            return;
        }
    }
}

void EnBase::move() {
    if (_isAttack) return;
    // With _dist 120 and the front at 500, it walks while x is above 620.
    if (x - _dist > GV::hX) {
        x -= _speedX;
        if (!_isMove) {
            if (_legs) _legs->play();
            _isMove = true;
        }
    } else if (_isMove) {
        if (_legs) _legs->stop();
        _isMove = false;
    }
}

// Half the first frame's height in whole pixels, so 45 gives 22; a missing picture gives 0.
int EnBase::halfHeight(const std::string& prefix) {
    if (!GV::assets) return 0;
    const auto frames = GV::assets->sharedFrames(prefix);
    if (frames->empty() || !frames->front()) return 0;
    return static_cast<int>(frames->front()->height / 2);
}

std::shared_ptr<eng::MovieClip> EnBase::addClip(const std::string& prefix, double fps, double px,
                                                double py, bool playing, bool loop) {
    std::shared_ptr<const std::vector<eng::TexturePtr>> frames;
    if (GV::assets) frames = GV::assets->sharedFrames(prefix);
    if (!frames || frames->empty()) {
        eng::Log::once("enemy-clip:" + prefix, "enemy picture missing: " + prefix);
        if (GV::assets)
            frames = std::make_shared<const std::vector<eng::TexturePtr>>(1, GV::assets->placeholder());
    }
    auto clip = std::make_shared<eng::MovieClip>(std::move(frames), fps);
    clip->setLoop(loop);
    clip->x = px;
    clip->y = py;
    clip->touchable = false;
    if (playing)
        clip->play();
    else
        clip->stop();
    if (GV::animationClock) GV::animationClock->add(clip);
    addChild(clip);
    _clips.push_back(clip);
    return clip;
}

// ---- burst gun ----

void EnBase::burstInitAttack() {
    _isAttack = true;
    // The angle is taken once, so the body does not follow a target that moves during the burst.
    // Hits do not depend on it.
    if (auto t = liveTarget()) _ang = Amath::getAngle(x, y, t->x, t->y) + 3.14;
    _state = "aim";
    _aTime = GV::real_time + 300;
}

// Turns the body until the aiming time has passed, then fires one shot whenever _aTime has passed.
// The step after the last shot finds _numShot at 0 and ends the burst. It calls the virtual
// stop_attack(), so a subclass can stop its clip as well.
void EnBase::burstAttack(bool heavySound) {
    auto t = liveTarget();
    if (!t) {
        stop_attack();
        return;
    }
    const int now = GV::real_time;
    if (_state == "aim") {
        if (_body) _body->rotation = Amath::stepToR(_body->rotation, _ang, 0.05);
        if (_aTime < now) _state = "shot";
    } else if (_state == "shot") {
        if (_numShot > 0) {
            if (_aTime < now) {
                _aTime = now + 300;
                --_numShot;
                onShot();
                t->machinegun(_power);
                if (GV::sound) heavySound ? GV::sound->mgun3() : GV::sound->mgun2();
            }
        } else {
            stop_attack();
        }
    }
}

void EnBase::burstStopAttack() {
    Unit::stop_attack();
    // A burst cut short by a lost target keeps its remaining shots and gets no reload: with 2 of 3
    // left, the next engagement fires 2.
    if (_numShot <= 0) {
        _numShot = _burst;
        _aTime = GV::real_time + _aDelay;
    }
}

// ---- fixed gun ----

void EnBase::fixedInitAttack() {
    _isAttack = true;
    if (_body) {
        _body->visible = true;
        _body->play();
    }
}

void EnBase::fixedAttack() {
    auto t = liveTarget();
    if (!t) {
        stop_attack();
        return;
    }
    const int now = GV::real_time;
    if (_numShot > 0) {
        if (_aTime < now) {
            _aTime = now + 300;
            --_numShot;
            t->machinegun(_power);
            if (GV::sound) GV::sound->mgun2();
        }
    } else {
        stop_attack();
    }
}

void EnBase::fixedStopAttack() {
    Unit::stop_attack();
    if (_body) {
        _body->visible = false;
        _body->stop();
    }
    if (_numShot <= 0) {
        _numShot = _burst;
        _aTime = GV::real_time + _aDelay;
    }
}

// ---- launcher ----

void EnBase::launcherAttack() {
    auto t = liveTarget();
    if (!t) {
        stop_attack();
        return;
    }
    launch(*t);
    stop_attack();
    // Set after stop_attack(), so the reload holds whatever that call does to _aTime. A lost
    // target returns earlier and costs no reload.
    _aTime = GV::real_time + _aDelay;
}

// ---- helicopters and spawner buildings ----

void EnBase::startBobbing() {
    if (_isFree || !GV::tweens) return;
    std::weak_ptr<EnBase> weak = sharedAs<EnBase>();
    GV::tweens->tween(sharedAs<EnBase>(), 2.0, eng::Transition::Linear)
        .animate(eng::Prop::Y, Amath::random(100, 200))
        .onComplete([weak] {
            if (auto e = weak.lock()) e->startBobbing();
        });
}

void EnBase::spawnStep(int cost, int interval) {
    const int now = GV::real_time;
    // A building at x 1000 starts once the front passes 450. With 100 life left and a cost of 200
    // it still sends one trooper and ends at -100.
    if (_aTime < now && x - 550 < GV::hX && _life > 0) {
        // Spawning spends life but never kills: the building waits at 0 for the next hit.
        _life -= cost;
        auto trooper = std::make_shared<E_6>();
        trooper->init(static_cast<int>(x) + 20, static_cast<int>(y));
        _aTime = now + interval;
    }
}

// ---- damage ----

bool EnBase::takeHit(int n) {
    if (_isFree) return false;
    _life -= n;
    return _life <= 0;
}

// Call it last: free() may drop the last reference to the object.
void EnBase::die() {
    destroy();
    free();
}

void EnBase::debris(int dx, int dy, const std::string& texture, bool right, double spX, double grX,
                    double spY, double grY, double jY, double rot, double ang, int numR) const {
    GravityObj::make(static_cast<int>(x) + dx, static_cast<int>(y) + dy, texture, right, spX, grX,
                     spY, grY, jY, rot, ang, numR);
}

void EnBase::blownTrooper() const {
    // Drawn one by one in the order of the piece's arguments: inside one argument list the
    // compilers draw them in different orders, and a seeded battle would not replay.
    const int spX = Amath::random(6, 9);
    const int spY = -Amath::random(7, 17);
    const double spin = Amath::random(2, 4) / 10.0;
    debris(0, 0, "en_1_20000", true, spX, 0.3, spY, 0.8, -4, spin, -1.5, 3);
}

// Only shows the wreck; the caller must still call die().
void EnBase::vehicleDeath(const std::string& wreck, const std::string& wheel) const {
    debris(0, 0, wreck, false, 0, 0, -5, 0.8, -4, 0, 0, 0);          // B1
    debris(25, 10, wheel, true, 6, 0.1, -6, 0.8, -6, 0.4, 0, 3);     // W1
    debris(-25, 10, wheel, false, -3, 0.1, -8, 0.8, -6, 0.4, 0, 3);  // W2
    Effect::make(static_cast<int>(x), GV::grY - 40, "Expl_3_", 24);
    if (GV::sound) GV::sound->expl_1();
}

// ---- level codes ----

namespace {
// The local pointer gives init() the shared owner it needs; after that the registrations made
// there keep the enemy alive.
template <class T>
bool place(int x, int y) {
    auto e = std::make_shared<T>();
    e->init(x, y);
    return true;
}
}  // namespace

// Codes and class numbers part after 5: code 6 makes E_7 and code 15 makes E_16, because E_6 has
// no code and comes from spawnStep(). A code outside 1 to 16 creates nothing and returns false.
bool createFromLevelCode(int code, int x, int y) {
    switch (code) {
        case 1:
            return place<E_1>(x, y);
        case 2:
            return place<E_2>(x, y);
        case 3:
            return place<E_3>(x, y);
        case 4:
            return place<E_4>(x, y);
        case 5:
            return place<E_5>(x, y);
        case 6:
            return place<E_7>(x, y);
        case 7:
            return place<E_8>(x, y);
        case 8:
            return place<E_9>(x, y);
        case 9:
            return place<E_10>(x, y);
        case 10:
            return place<E_11>(x, y);
        case 11:
            return place<E_12>(x, y);
        case 12:
            return place<E_13>(x, y);
        case 13:
            return place<E_14>(x, y);
        case 14:
            return place<E_15>(x, y);
        case 15:
            return place<E_16>(x, y);
        case 16:
            GrMine::make(x);
            return true;
        default:
            return false;
    }
}
