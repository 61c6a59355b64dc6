#pragma once
#include <string>

#include "core/Unit.h"

// The player's units. Each kind H_1..H_7 sets its statistics, builds its pictures, adds itself
// to its layer and then calls HeroBase::init().
class HeroBase : public Unit {
  public:
    HeroBase* toHero() override { return this; }
    virtual void init();
    void free() override;
    void update() override;
    void find_enemy() override;
    void move() override;
    virtual void rush();

    // Both intakes take n life points; the kind's die() runs once when life reaches 0.
    void machinegun(int n) override;
    void explosion(int n) override;

    // One piece of thrown debris, in the argument order of GravityObj::make.
    struct Debris {
        int ox, oy;
        const char* picture;
        bool right;
        double spX, grX, spY, grY, jY, rot, ang;
        int numR;
    };

    // Battlefield x left of which units engage: the visible left edge + 760 (the design width,
    // so a wide screen shows enemies ahead of the line without bringing them into range), or
    // the visible right edge once the level's end is on screen and the camera stands, so that
    // the last enemies of a level can always be reached.
    static double targetLine();

  protected:
    // Death by a gun (byGun) or by an explosive: wreckage, effects, sound, then free().
    virtual void die(bool byGun);
    void takeDamage(int n, bool byGun);
    void throwDebris(const Debris& d);

    // Battlefield x of the view's left edge.
    static double visibleLeft();
    // Reload in ms under adrenaline, cut to whole ms.
    int reload() const;
    // The first test of every attack step: a freed target ends the engagement.
    bool dropFreedTarget();

    // A frame animation from the atlas frames of `prefix`, placed at (px, py) and added on top
    // of this unit's pictures; on the animation clock unless `still`.
    std::shared_ptr<eng::MovieClip> makeClip(const std::string& prefix, double fps, bool loop,
                                             double px, double py, bool still = false);
    void dropClip(std::shared_ptr<eng::MovieClip>& clip);

    // The burst gun shared by the assault soldier and the armoured vehicle: the aim is taken
    // from (gunX, gunY) relative to the unit; `gun` turns by `turn` per frame.
    void burstEngage(double gunX, double gunY);
    void burstStep(eng::DisplayObject& gun, double turn);
    void burstStop(int refill);
    virtual void burstShot(Unit& target) { (void)target; }
};

// The hero that unit button `unitClass` buys (0 H_1, 1 H_2, 2 H_3, 3 H_5, 4 H_4, 5 H_6, 6 H_7),
// created and init()ed; nullptr for any other class.
std::shared_ptr<HeroBase> createHero(int unitClass);
