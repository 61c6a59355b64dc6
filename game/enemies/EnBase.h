#pragma once
#include <string>
#include <vector>

#include "core/Unit.h"

// The enemy units. Each kind E_1..E_16 sets its statistics and pictures, then calls
// EnBase::init() with the position it has chosen.
class EnBase : public Unit {
  public:
    int _cn = 0;  // kill reward
    // Foot soldiers placed on a grid cell stand at cell y + 5 with their feet drawn 23 px below
    // their origin; the cell's floor is 30 px below it, so their pictures sit this much lower.
    static constexpr int kCellFeetDrop = 7;
    virtual void init(int posX, int posY);
    void free() override;
    void update() override;
    void destroy() override;  // pays _cn through the top bar
    void find_enemy() override;
    void move() override;
    // The second pass of the kinds that take two attack steps per frame.
    void secondPass();

    // Shots in a full burst (guns); the burst refills to this.
    int _burst = 0;

    // Half the height of the first frame of a picture, cut to an integer (position rules).
    static int halfHeight(const std::string& prefix);

  protected:
    // The rocket pod of the rocket helicopter and the rocket jeep: hidden when fired, and shown
    // loaded again once its reload time has passed while the unit is not engaged.
    void emptyPod(eng::MovieClip& pod, bool& empty, int& reloadAt);
    void refillPod(eng::MovieClip& pod, bool& empty, int reloadAt);
    // A frame animation of the atlas frames `prefix`, on the shared animation clock, added as a
    // child at (px, py). `playing` false shows the first frame and waits.
    std::shared_ptr<eng::MovieClip> addClip(const std::string& prefix, double fps, double px,
                                            double py, bool playing, bool loop = true);
    // Every clip made by addClip; free() takes them off the clock and disposes of them.
    std::vector<std::shared_ptr<eng::MovieClip>> _clips;

    // Burst gun: aim at the target, then shots 300 ms apart. onShot() runs at each shot.
    void burstInitAttack();
    void burstAttack(bool heavySound);
    void burstStopAttack();
    virtual void onShot() {}

    // Fixed gun: no aim; _body is the muzzle fire, shown while engaged.
    void fixedInitAttack();
    void fixedAttack();
    void fixedStopAttack();

    // Launcher: on the first attack step launch() makes the projectile, then the unit
    // disengages and reloads.
    void launcherAttack();
    virtual void launch(Unit& target) { (void)target; }

    // Helicopters: y moves to a random height from 100 to 200 over 2 s, again and again.
    void startBobbing();
    // Spawner buildings: one trooper for `cost` life points when the stamp has passed and the
    // hero front is within 550 px; then wait `interval` ms.
    void spawnStep(int cost, int interval);

    // Takes n life points. True when this hit kills a unit that is still on the battlefield;
    // the caller then makes the wreckage and calls die().
    bool takeHit(int n);
    // Pays the reward and leaves the battlefield, once.
    void die();
    // One debris piece at the unit's position plus (dx, dy).
    void debris(int dx, int dy, const std::string& texture, bool right, double spX, double grX,
                double spY, double grY, double jY, double rot, double ang, int numR) const;
    // A trooper thrown by a blast (piece P3): speeds and spin drawn at random.
    void blownTrooper() const;
    // The vehicle death: wreck, two wheels, a blast on the ground and its sound.
    void vehicleDeath(const std::string& wreck, const std::string& wheel) const;

  private:
    bool paid_ = false;
};

// What a level's enemy code creates at the cell's top-left corner (x, y): the enemy of that
// code, or for code 16 a ground mine at x. False for codes that create nothing.
bool createFromLevelCode(int code, int x, int y);
