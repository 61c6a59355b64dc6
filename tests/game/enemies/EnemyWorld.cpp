/*
 * Builds the setting for the enemy tests: a harness running an empty mission, heroes that log
 * hits, and helpers that add one enemy or advance the game. Hits arrive through TestHero::take,
 * and the counters read its log. Hit times and stepUntil share one clock, GV::real_time.
 */
#include "EnemyWorld.h"

#include "engine/assets/AssetManager.h"
#include "hud/TopMenu.h"

std::shared_ptr<TestHero> TestHero::make(int cls, double x, double y, int life) {
    auto hero = std::make_shared<TestHero>();
    hero->_index = cls;
    hero->_life = life;
    hero->create_hitbox(-10, -30, 30, 60);
    GV::game->lay_3->addChild(hero);
    hero->init();
    // Set after init, so the position holds whatever init does.
    hero->x = x;
    hero->y = y;
    return hero;
}

void TestHero::take(bool byGun, int n) {
    EXPECT_FALSE(_isFree) << "a freed hero was hit";
    // Logged before the free below, so the killing hit counts too.
    hits.push_back({byGun, n, GV::real_time});
    _life -= n;
    if (_life <= 0) free();
}

int TestHero::gunHits() const {
    int n = 0;
    for (auto& h : hits) n += h.byGun;
    return n;
}

int TestHero::blastHits() const {
    return static_cast<int>(hits.size()) - gunHits();
}

std::vector<int> TestHero::blastDamages() const {
    std::vector<int> d;
    for (auto& h : hits)
        if (!h.byGun) d.push_back(h.n);
    return d;
}

namespace {
// Wide enough never to reach its end, with money that never runs out and no income.
const char* kEmptyLevel = R"({"data0":[],"data1":[],"data2":[],"data3":[],"data4":[],"data5":[],)"
                          R"("time":999,"width":300,"type":2,"money":100000,"income":0})";
}  // namespace

void EnemyWorld::SetUp() {
    h = std::make_unique<Harness>();
    // Has to be in place before mission 15 starts.
    GV::assets->addJson("level_15", kEmptyLevel);
    h->startMission(15);
    step();
}

void EnemyWorld::TearDown() {
    h.reset();
}

int EnemyWorld::cellY(int row) {
    // Row 0 gives grY - 280 and row 7 gives grY - 35.
    return GV::grY - 8 * 35 + 35 * row;
}

std::shared_ptr<EnBase> EnemyWorld::place(int code, int cellX, int cellY) {
    const int before = GV::game->enemies.length();
    if (!createFromLevelCode(code, cellX, cellY)) return nullptr;
    // The last object is the new enemy only if exactly one was added.
    if (GV::game->enemies.length() != before + 1) return nullptr;
    return std::dynamic_pointer_cast<EnBase>(GV::game->enemies.objects.back());
}

bool EnemyWorld::stepUntil(const std::function<bool()>& pred, int maxMs) {
    const int end = GV::real_time + maxMs;
    while (GV::real_time < end) {
        if (pred()) return true;
        step();
    }
    // The final step can pass the deadline and fulfil pred together, so it is asked once more.
    return pred();
}
