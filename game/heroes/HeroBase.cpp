/*
 * Holds what the player's units share: entry, search, advance, damage, death and clean-up.
 * update() moves the unit, then either looks for a target or runs one attack() step, depending on
 * _isAttack. find_enemy() sets _en and _power and calls init_attack(); a kind's attack() ends
 * through stop_attack(). _aTime serves in turn as search delay, aim time, shot interval and
 * reload. createHero() makes the kind that belongs to a unit class.
 */
#include "heroes/HeroBase.h"

#include <algorithm>

#include "battlefield/LevelManager.h"
#include "core/Amath.h"
#include "core/GV.h"
#include "core/Game.h"
#include "effects/GravityObj.h"
#include "enemies/EnBase.h"
#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "heroes/DebugBox.h"
#include "heroes/H_1.h"
#include "heroes/H_2.h"
#include "heroes/H_3.h"
#include "heroes/H_4.h"
#include "heroes/H_5.h"
#include "heroes/H_6.h"
#include "heroes/H_7.h"
#include "hud/TopMenu.h"

// The kind must have set _maxY and _index by now: they give the height and the class list it
// joins.
void HeroBase::init() {
    x = visibleLeft() - 50;
    y = _maxY;
    // One second passes before the first search.
    _aTime = GV::real_time + 1000;
    if (GV::debug) DebugBox::attach(*this, _p1, _p2);
    GV::game->heroes.add(asGameObject());
    if (GV::TM) GV::TM->addToHerClass(sharedAs<HeroBase>(), _index);
}

void HeroBase::free() {
    if (_isFree) return;
    _isFree = true;
    auto keep = asUnit();  // the list may hold the last reference
    dropClip(_body);
    dropClip(_legs);
    if (GV::TM) GV::TM->removeFromHerClass(this, _index);
    if (GV::game) GV::game->heroes.remove(this);
    removeFromParent(true);
}

void HeroBase::update() {
    if (_isFree) return;  // a list walk may reach a unit freed earlier in the same frame
    move();
    if (!_isAttack) {
        if (_aTime < GV::real_time) {
            // Stamped before the search, because an engagement may put its own aim time here; with
            // no target found, the next look comes in 100 ms.
            _aTime = GV::real_time + 100;
            if (!liveTarget()) find_enemy();
        }
    } else {
        attack();
    }
}

void HeroBase::find_enemy() {
    const double line = targetLine();
    for (std::size_t i = 0; i < _targets.size(); ++i) {
        const int cls = _targets[i];
        if (cls < 0 || cls >= static_cast<int>(GV::en_arr.size())) continue;
        const auto& list = GV::en_arr[cls];
        for (const auto& e : list) {
            if (e->x < line) {
                // Class priority beats nearness: the earliest registered unit of the class.
                _en = list.front();
                // _damages runs parallel to _targets, so the index is the place in the priority
                // list, not the class: class 5 is third in {0, 1, 5} and takes the third damage.
                _power = i < _damages.size() ? _damages[i] : 0;
                init_attack();
                return;
            }
        }
    }
}

void HeroBase::move() {
    if (_isAttack) return;
    // With enX at 900 and _dist at 100 the unit walks while x is below 800, and may pass that by
    // less than one step.
    if (x + _dist < GV::enX) {
        x += _speedX;
        if (!_isMove) {
            if (_legs) _legs->play();
            _isMove = true;
        }
    } else if (_isMove) {
        if (_legs) _legs->stop();
        _isMove = false;
    }
}

// Stamps count from the mission start, so halving one usually puts it in the past.
void HeroBase::rush() {
    // At time 58000 a stamp of 60000 becomes 30000, and the wait is over.
    _aTime = _aTime / 2;
}

void HeroBase::machinegun(int n) {
    takeDamage(n, true);
}
void HeroBase::explosion(int n) {
    takeDamage(n, false);
}

void HeroBase::takeDamage(int n, bool byGun) {
    if (_isFree) return;  // a second hit in the same frame finds the unit gone
    _life -= n;
    // A kind's die() has to reach free(); otherwise _isFree stays false and the next hit would run
    // die() again.
    if (_life <= 0) die(byGun);
}

void HeroBase::die(bool) {
    free();
}

void HeroBase::throwDebris(const Debris& d) {
    GravityObj::make(static_cast<int>(x + d.ox), static_cast<int>(y + d.oy), d.picture, d.right,
                     d.spX, d.grX, d.spY, d.grY, d.jY, d.rot, d.ang, d.numR);
}

double HeroBase::visibleLeft() {
    return -GV::game->_stage->x;
}

double HeroBase::targetLine() {
    const bool standing = GV::LM && GV::LM->loaded && !GV::LM->_isMove;
    // On a screen 1000 wide the line is 760 from the left edge while the level scrolls, and 1000
    // once it stands at its end.
    return visibleLeft() + (standing ? std::max(760, GV::scr_X) : 760);
}

int HeroBase::reload() const {
    // An _isRush of 0 counts as 1, which also avoids a division by zero: 9000 gives 9000 at 0 and
    // 4500 at 2.
    return _aDelay / (GV::_isRush > 0 ? GV::_isRush : 1);
}

bool HeroBase::dropFreedTarget() {
    if (liveTarget()) return false;
    // A virtual call, so the kind's own ending runs, such as stopping its gun clip.
    stop_attack();
    return true;
}

std::shared_ptr<eng::MovieClip> HeroBase::makeClip(const std::string& prefix, double fps, bool loop,
                                                   double px, double py, bool still) {
    auto clip = std::make_shared<eng::MovieClip>(GV::assets->sharedFrames(prefix), fps);
    clip->setLoop(loop);
    clip->x = px;
    clip->y = py;
    clip->touchable = false;
    addChild(clip);
    if (still) {
        clip->stop();
    } else if (GV::animationClock) {
        // The clock advances the clip; a still one is left off it and changes frame only when set
        // by hand.
        GV::animationClock->add(clip);
    }
    return clip;
}

// Taking the pointer by reference leaves the member null, so a repeated call does nothing.
void HeroBase::dropClip(std::shared_ptr<eng::MovieClip>& clip) {
    if (!clip) return;
    if (GV::animationClock) GV::animationClock->remove(clip.get());
    clip->removeFromParent(true);
    clip.reset();
}

void HeroBase::burstEngage(double gunX, double gunY) {
    _isAttack = true;
    // The angle is taken once per engagement and does not follow a moving target.
    if (auto t = liveTarget()) _ang = Amath::getAngle(x + gunX, y + gunY, t->x, t->y);
    _state = "aim";
    _aTime = GV::real_time + 300;
}

void HeroBase::burstStep(eng::DisplayObject& gun, double turn) {
    if (dropFreedTarget()) return;
    if (_state == "aim") {
        gun.rotation = Amath::stepToR(gun.rotation, _ang, turn);
        if (_aTime < GV::real_time) _state = "shot";  // the first shot comes on a later frame
    } else if (_state == "shot") {
        if (_numShot > 0) {
            if (_aTime < GV::real_time) {
                // Shots are 300 ms apart: a burst of 3 fires at about 0, 300 and 600 ms, and the
                // step after the last shot finds the count at 0 and ends it without another wait.
                _aTime = GV::real_time + 300;
                --_numShot;
                auto t = liveTarget();
                burstShot(*t);
            }
        } else {
            stop_attack();
        }
    }
}

// A burst cut short keeps its shots and starts no reload.
void HeroBase::burstStop(int refill) {
    // Named with its class on purpose: a plain stop_attack() would go to the kind's override,
    // which calls burstStop() again without end.
    Unit::stop_attack();
    if (_numShot <= 0) {
        _numShot = refill;
        _aTime = GV::real_time + reload();
    }
}

std::shared_ptr<HeroBase> createHero(int unitClass) {
    std::shared_ptr<HeroBase> h;
    switch (unitClass) {
        case 0:
            h = std::make_shared<H_1>();
            break;
        case 1:
            h = std::make_shared<H_2>();
            break;
        case 2:
            h = std::make_shared<H_3>();
            break;
        // Classes 3 and 4 are crossed against the type names; they match the _index each kind
        // sets.
        case 3:
            h = std::make_shared<H_5>();
            break;
        case 4:
            h = std::make_shared<H_4>();
            break;
        case 5:
            h = std::make_shared<H_6>();
            break;
        case 6:
            h = std::make_shared<H_7>();
            break;
        default:
            eng::Log::write("createHero: no hero for unit class " + std::to_string(unitClass));
            return nullptr;
    }
    // Runs after make_shared because init() calls shared_from_this(), which needs an owner.
    h->init();
    return h;
}
