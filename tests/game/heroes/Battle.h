#pragma once
// A quiet battlefield for the heroes' tests: the whole game booted headless on a wide empty
// level with plenty of time and money, and enemies that stand still and record their hits.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/GV.h"
#include "core/Game.h"
#include "effects/Effect.h"
#include "effects/GravityObj.h"
#include "enemies/EnBase.h"
#include "engine/assets/AssetManager.h"
#include "heroes/HeroBase.h"
#include "hud/TopMenu.h"
#include "support/Harness.h"

// An enemy that never moves or fights and records every hit. It registers and leaves exactly
// as an enemy does: lay_2, the enemies list and its class list.
class TargetDummy : public EnBase {
  public:
    struct Hit {
        bool gun;
        int n;
        int at;
    };
    std::vector<Hit> hits;
    bool hitAfterFree = false;

    static std::shared_ptr<TargetDummy> make(int cls, double x, double y, int life = 1000000) {
        auto d = std::make_shared<TargetDummy>();
        d->_index = cls;
        d->_life = life;
        d->x = x;
        d->y = y;
        d->create_hitbox(-20, -20, 20, 20);
        GV::game->lay_2->addChild(d);
        GV::game->enemies.add(d->asGameObject());
        GV::TM->addToEnClass(d, cls);
        return d;
    }
    // A foot soldier's y on the ground.
    static double groundY() { return GV::grY - 23; }

    void update() override {}
    void machinegun(int n) override { take(true, n); }
    void explosion(int n) override { take(false, n); }
    void free() override {
        if (_isFree) return;
        _isFree = true;
        auto keep = asUnit();
        GV::TM->removeFromEnClass(this, _index);
        GV::game->enemies.remove(this);
        removeFromParent(true);
    }

    int count(bool gun) const {
        return static_cast<int>(
            std::count_if(hits.begin(), hits.end(), [gun](const Hit& h) { return h.gun == gun; }));
    }
    int total() const {
        int t = 0;
        for (const auto& h : hits) t += h.n;
        return t;
    }

  private:
    void take(bool gun, int n) {
        if (_isFree) hitAfterFree = true;
        hits.push_back({gun, n, GV::real_time});
        _life -= n;
        if (_life <= 0) free();
    }
};

inline const char* kQuietLevel = R"({"data0":[],"data1":[],"data2":[],"data3":[],"data4":[],
 "data5":[],"time":3000,"width":400,"type":2,"money":100000,"income":0})";

class Battle : public ::testing::Test {
  protected:
    explicit Battle(Harness::Options o = {}) : h(o) {}
    void SetUp() override {
        GV::assets->addJson("level_19", kQuietLevel);
        h.startMission(19);
        ASSERT_TRUE(GV::isPlay);
    }

    // Steps frames until pred() holds; false if it did not within maxFrames.
    template <class F>
    bool stepUntil(F pred, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            h.step();
        }
        return pred();
    }
    // Steps to at least `ms` of game time.
    void stepToTime(int ms) {
        stepUntil([ms] { return GV::real_time >= ms; }, ms / 10 + 100);
    }

    template <class T>
    static std::vector<std::shared_ptr<T>> all(ObjectController& list) {
        std::vector<std::shared_ptr<T>> out;
        for (const auto& o : list.members())
            if (auto t = std::dynamic_pointer_cast<T>(o)) out.push_back(t);
        return out;
    }
    template <class T>
    static int countIn(ObjectController& list) {
        return static_cast<int>(all<T>(list).size());
    }
    // The pictures of the debris pieces now in the effects list, sorted ("?" for a picture
    // that is not packed).
    static std::vector<std::string> debrisPictures() {
        std::vector<std::string> names;
        for (const auto& g : all<GravityObj>(GV::game->effects)) {
            const auto t = g->_sprite ? g->_sprite->texture() : nullptr;
            if (!t || t->placeholder)
                names.push_back(std::string(1, '?'));
            else
                names.push_back(t->name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    // How often a sound effect has been started.
    int played(const std::string& effect) {
        int n = 0;
        for (const auto& r : h.audio().records())
            if (r.kind == eng::RecordingAudio::Kind::Sound && r.name == effect) ++n;
        return n;
    }
    int explosionSounds() {
        int n = 0;
        for (const char* e : {"exp1", "exp2", "exp3", "exp4", "exp5"}) n += played(e);
        return n;
    }

    Harness h;
};
