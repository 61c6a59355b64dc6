#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "core/GV.h"
#include "core/Game.h"
#include "enemies/EnBase.h"
#include "heroes/HeroBase.h"
#include "support/Harness.h"

// A hero that stands where it is put and writes down every hit it takes.
class TestHero : public HeroBase {
  public:
    struct Hit {
        bool byGun;
        int n;
        int time;
    };
    std::vector<Hit> hits;

    // Registers a hero of class `cls` at (x, y) with a box like a foot soldier's.
    static std::shared_ptr<TestHero> make(int cls, double x, double y, int life = 1000000);
    void update() override {}
    void machinegun(int n) override { take(true, n); }
    void explosion(int n) override { take(false, n); }

    int gunHits() const;
    int blastHits() const;
    std::vector<int> blastDamages() const;

  private:
    void take(bool byGun, int n);
};

// A mission running on an empty level, so every unit in it is one the test put there.
class EnemyWorld : public ::testing::Test {
  public:
    template <class T>
    static std::shared_ptr<T> first(const ObjectController& list) {
        for (auto& o : list.members())
            if (auto t = std::dynamic_pointer_cast<T>(o)) return t;
        return nullptr;
    }
    template <class T>
    static int count(const ObjectController& list) {
        int n = 0;
        for (auto& o : list.members())
            if (std::dynamic_pointer_cast<T>(o)) ++n;
        return n;
    }

  protected:
    void SetUp() override;
    void TearDown() override;

    // y of cell row r (0 top .. 7 on the ground line).
    static int cellY(int row);
    // The enemy of a level code at the cell's top-left corner, or nullptr.
    static std::shared_ptr<EnBase> place(int code, int cellX, int cellY);
    void step(int frames = 1) { h->step(frames); }
    void stepMs(int ms) { h->stepSeconds(ms / 1000.0); }
    // Steps until pred holds (true) or maxMs of game time pass (false).
    bool stepUntil(const std::function<bool()>& pred, int maxMs = 20000);

    std::unique_ptr<Harness> h;
};
