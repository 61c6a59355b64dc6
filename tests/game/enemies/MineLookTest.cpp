#include <cmath>
#include <limits>
#include <random>

#include "EnemyWorld.h"
#include "core/Amath.h"
#include "enemies/GrMine.h"
#include "enemies/HeroList.h"

namespace {

// Random battles for the mines' look at the heroes: heroes in several layers, mirrored and
// scaled, the layers and the camera moved, heroes coming, going and moving between two looks.
class Battle {
  public:
    explicit Battle(unsigned seed) : rng_(seed) {}

    double uni(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng_); }
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    bool chance(double p) { return uni(0, 1) < p; }

    eng::Sprite& heroLayer(int k) {
        static const int kLayers[] = {1, 2, 3, 5};
        return GV::game->layer(kLayers[k % 4]);
    }

    // Numbers that are not exact in binary, so that the two ways of taking a corner round
    // differently now and then.
    double scale() {
        static const double kScales[] = {1, -1, 1, -1, 1.1, -0.7, 1.0 / 3, 2.5};
        return kScales[pick(8)];
    }

    void lay() {
        for (auto& m : mines) m->free();
        mines.clear();
        for (auto& h : heroes) h->free();
        heroes.clear();
        for (int k = 0; k < 4; ++k) {
            auto& l = heroLayer(k);
            l.x = chance(0.5) ? 0 : uni(-5, 5);
            l.scaleX = chance(0.8) ? 1 : scale();
            l.rotation = 0;
        }
        GV::game->_stage->x = -uni(0, 1500) + 0.1;
        const int nh = 1 + pick(30);
        for (int i = 0; i < nh; ++i) addHero();
        const int nm = 1 + pick(6);
        for (int i = 0; i < nm; ++i) addMine();
    }

    double nearCamera() { return -GV::game->_stage->x + uni(-100, 800); }

    void addHero() {
        auto h = TestHero::make(pick(7), nearCamera(), GV::grY - 23 + uni(-60, 60));
        if (chance(0.5)) heroLayer(pick(4)).addChild(h);
        h->scaleX = chance(0.6) ? 1 : scale();
        if (chance(0.1)) h->rotation = uni(-0.3, 0.3);
        heroes.push_back(h);
    }

    void addMine() {
        auto m = GrMine::make(static_cast<int>(nearCamera()));
        if (chance(0.5)) m->x = m->x + uni(-1, 1);
        mines.push_back(m);
    }

    // Puts a hero's box edge on a mine's, give or take a hair.
    void edgeOn(TestHero& h, const GrMine& m) {
        if (!h.parent()) return;  // a hero that died since: no layer to stand in
        const Amath::StageBox box = Amath::boxOnStage(m);
        const eng::Matrix pm = h.parent()->getTransformationMatrix(nullptr);
        if (pm.a == 0 || pm.c != 0 || h.rotation != 0) return;
        const bool right = chance(0.5);
        const double target = (right ? std::min(box.p1.x, box.p2.x) : std::max(box.p1.x, box.p2.x));
        const double s = h.scaleX;
        // The hero's corner that lands on that side of the mine.
        const double local = (s * pm.a > 0) == right ? h._p2.x : h._p1.x;
        double x = (target - pm.tx) / pm.a - s * (local - h.pivotX);
        // A few units in the last place either way: where the two ways of taking a corner
        // can disagree in rounding.
        for (int n = pick(9) - 4; n != 0; n += n > 0 ? -1 : 1)
            x = std::nextafter(x, n > 0 ? HUGE_VAL : -HUGE_VAL);
        h.x = x;
        h.y = GV::grY - 23;
    }

    // One change of the kind that can come between two mines' looks in the same frame.
    void change() {
        Game& g = *GV::game;
        TestHero* h = heroes.empty() ? nullptr : heroes[pick(static_cast<int>(heroes.size()))].get();
        switch (pick(14)) {
            case 0:
                if (h) h->x = h->x + uni(-40, 40);
                break;
            case 1:
                if (h && !mines.empty()) edgeOn(*h, *mines[pick(static_cast<int>(mines.size()))]);
                break;
            case 2:
                if (h) h->free();  // as a hit that kills takes it out of the list
                break;
            case 3:
                addHero();
                break;
            case 4: {
                auto& l = heroLayer(pick(4));
                if (chance(0.5))
                    l.x = l.x + uni(-30, 30);
                else
                    l.scaleX = scale();
                break;
            }
            case 5:
                g._stage->x = g._stage->x + uni(-20, 20);  // the camera
                break;
            case 6:
                if (h) heroLayer(pick(4)).addChild(h->sharedAs<TestHero>());
                break;
            case 7: {
                auto& l = heroLayer(pick(4));
                l.rotation = l.rotation == 0 ? uni(-0.2, 0.2) : 0;
                break;
            }
            case 8:
                if (h) h->scaleX = -h->scaleX;
                break;
            case 9:
                if (h) h->x = chance(0.5) ? std::numeric_limits<double>::quiet_NaN() : 1e300;
                break;
            case 10:
                addMine();
                break;
            case 11:
                if (h) h->y = h->y + uni(-40, 40);
                break;
            case 13:  // the list's order changes while nobody moves
                if (h && !h->_isFree) {
                    g.heroes.remove(h);
                    g.heroes.add(h->asGameObject());
                }
                break;
            case 12:  // the edge cases come often
                for (int i = 0; i < 3 && h && !mines.empty(); ++i)
                    edgeOn(*heroes[pick(static_cast<int>(heroes.size()))],
                           *mines[pick(static_cast<int>(mines.size()))]);
                break;
        }
    }

    std::vector<std::shared_ptr<GrMine>> mines;
    std::vector<std::shared_ptr<TestHero>> heroes;

  private:
    std::mt19937 rng_;
};

}  // namespace

// Whatever changed between two looks, the mine's look at the kept ranges names the same hero
// as a look at every hero in turn: the first in the list whose box overlaps, not the nearest.
TEST_F(EnemyWorld, MineLookAtKeptRangesFindsWhatTheWalkFinds) {
    Battle b(20261226);
    int looks = 0, hits = 0, firstNotNearest = 0;
    for (int battle = 0; battle < 150; ++battle) {
        b.lay();
        for (int round = 0; round < 12; ++round) {
            for (std::size_t k = 0; k < b.mines.size(); ++k) {
                if (b.chance(0.4)) b.change();
                const Amath::StageBox box = Amath::boxOnStage(*b.mines[k]);
                const int walk = HeroList::firstTouchingByWalk(box);
                ASSERT_EQ(HeroList::firstTouching(box), walk)
                    << "battle " << battle << " round " << round << " mine " << k;
                ++looks;
                if (walk < 0) continue;
                ++hits;
                // Another hero overlapping later in the list, nearer to the mine's middle.
                const double mid = (box.p1.x + box.p2.x) / 2;
                auto centre = [](const Amath::StageBox& s) { return (s.p1.x + s.p2.x) / 2; };
                const double d0 = std::fabs(centre(Amath::boxOnStage(*HeroList::peek(walk))) - mid);
                for (int i = walk + 1; i < HeroList::size(); ++i) {
                    const HeroBase* o = HeroList::peek(i);
                    if (!o || o->_isFree) continue;
                    const Amath::StageBox ob = Amath::boxOnStage(*o);
                    if (Amath::overlap(box, ob) && std::fabs(centre(ob) - mid) < d0) {
                        ++firstNotNearest;
                        break;
                    }
                }
            }
        }
    }
    // The battles must reach the cases that matter, or the agreement says little.
    EXPECT_GT(hits, looks / 10) << looks << " looks";
    EXPECT_GT(firstNotNearest, 20);
}

// Three mines on one spot go off in one frame, each under the next hero still standing in
// list order: a hero the first blast killed has left the list before the second mine looks.
TEST_F(EnemyWorld, MinesOfOneFrameEachFindTheNextHeroStanding) {
    std::vector<std::shared_ptr<GrMine>> mines;
    for (int i = 0; i < 3; ++i) mines.push_back(GrMine::make(300));
    std::vector<std::shared_ptr<TestHero>> heroes;
    for (int i = 0; i < 4; ++i) heroes.push_back(TestHero::make(i, 298 + i, GV::grY - 23, 1));
    step();
    for (auto& m : mines) EXPECT_TRUE(m->_isFree);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(heroes[i]->blastDamages(), std::vector<int>{500}) << i;
    EXPECT_TRUE(heroes[3]->hits.empty());
}

// A hero that steps onto a mine between two of its looks in the same frame is found by the
// second look, as is one whose layer or the camera moved it there.
TEST_F(EnemyWorld, MineLookSeesAHeroMovedOntoItBetweenTwoLooks) {
    auto mine = GrMine::make(300);
    auto hero = TestHero::make(0, 900, GV::grY - 23);
    const Amath::StageBox box = Amath::boxOnStage(*mine);
    struct Move {
        const char* what;
        std::function<void()> there, back;
    };
    eng::Sprite& layer = *GV::game->lay_3;
    const Move moves[] = {
        {"hero", [&] { hero->x = 300; }, [&] { hero->x = 900; }},
        {"layer", [&] { layer.x = -600; }, [&] { layer.x = 0; }},
        {"pivot", [&] { hero->pivotX = 600; }, [&] { hero->pivotX = 0; }},
        {"reparent",
         [&] {
             GV::game->lay_2->x = -600;
             GV::game->lay_2->addChild(hero);
         },
         [&] {
             layer.addChild(hero);
             GV::game->lay_2->x = 0;
         }},
    };
    for (const Move& m : moves) {
        EXPECT_EQ(HeroList::firstTouching(box), -1) << m.what;
        m.there();
        EXPECT_EQ(HeroList::firstTouching(box), 0) << m.what;
        m.back();
    }
    EXPECT_EQ(HeroList::firstTouching(box), -1);
}
