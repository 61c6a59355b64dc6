// A short battle of all seven hero kinds against a mixed enemy line, rendered headless to a
// series of PNGs (build/screens/heroes_battle_NN.png) for looking at: walking, firing,
// projectiles, explosions, debris and smoke.
#include <filesystem>

#include "support/Fog.h"
#include "tests/game/heroes/Battle.h"

namespace {

// Enemies from column 17 on: soldiers, a pillbox, an armoured car, a helicopter and a tank.
std::string battleLevel() {
    const int width = 60;
    std::vector<int> data3(width * 8, 0);
    auto put = [&](int col, int row, int code) { data3[col * 8 + row] = code; };
    put(17, 7, 1);
    put(19, 7, 1);
    put(21, 7, 4);
    put(23, 3, 8);
    put(25, 7, 3);
    put(27, 7, 15);
    put(30, 7, 1);
    put(32, 7, 1);
    std::string d3;
    for (std::size_t i = 0; i < data3.size(); ++i) {
        if (i) d3 += ',';
        d3 += std::to_string(data3[i]);
    }
    return R"({"data0":[],"data1":[],"data2":[],"data3":[)" + d3 +
           R"(],"data4":[],"data5":[],"time":300,"width":60,"type":2,"money":100000,"income":0})";
}

}  // namespace

TEST(BattleScreens, AllHeroKindsInAction) {
    Harness h;
    GV::assets->addJson("level_19", battleLevel());
    h.startMission(19);
    const std::string dir = std::string(SC_BINARY_DIR) + "/screens";
    std::filesystem::create_directories(dir);
    h.step();
    // Tank and vehicle first, then the foot soldiers, the helicopter last.
    for (int button : {6, 3, 0, 1, 2, 4, 5}) {
        ASSERT_TRUE(createHero(button));
        h.step(20);
    }
    const int money = GV::mon;
    int shot = 0;
    for (int i = 0; i < 14; ++i) {
        if (i == 6) {
            auto fog = std::make_shared<Fog>();
            GV::_isFog = true;
            fog->init();
        }
        h.step(25);
        char name[64];
        std::snprintf(name, sizeof name, "/heroes_battle_%02d.png", shot++);
        EXPECT_TRUE(h.screenshot(dir + name));
    }
    EXPECT_GT(GV::mon, money) << "kill rewards: the heroes made progress";
}
