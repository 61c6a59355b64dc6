#include "enemies/HeroList.h"

#include "core/GV.h"
#include "core/Game.h"
#include "heroes/HeroBase.h"

#include <algorithm>
#include <cstring>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// Every hero the ranges were taken from writes here when its place or parent changes.
std::uint64_t heroMovedAt = 0;

// The heroes' stage x-ranges, in list order, and what they were taken from.
struct Ranges {
    struct Range {
        double lo, hi;  // -inf..inf: a hero the quick look cannot judge, always tested
    };
    struct Layer {
        const eng::DisplayObject* layer;
        double a, c, tx;  // what the ranges used of its stage matrix
        bool usable;
    };
    static constexpr int kLayers = 8;

    const ObjectController* list = nullptr;
    std::uint64_t listChanges = 0;
    std::size_t listSize = 0;
    std::uint64_t movedAt = 0;
    Layer layers[kLayers];
    int layerCount = 0;
    std::vector<Range> ranges;
    double reach = 0;  // the largest magnitude among the ranges' numbers: the slack grows with it
    bool walk = false;  // more layers than kept: every look walks the list
    bool built = false;

    static bool same(double u, double v) {
        // Bit for bit (NaN equals the same NaN, 0 differs from -0); the web build's library
        // has no std::bit_cast.
        return std::memcmp(&u, &v, sizeof u) == 0;
    }

    bool current(const ObjectController& heroes) const {
        if (!built || list != &heroes || listChanges != heroes.changes() ||
            listSize != heroes.objects.size() || movedAt != heroMovedAt)
            return false;
        for (int k = 0; k < layerCount; ++k) {
            const Layer& l = layers[k];
            const eng::Matrix m = l.layer->getTransformationMatrix(nullptr);
            if (!same(m.a, l.a) || !same(m.c, l.c) || !same(m.tx, l.tx)) return false;
        }
        return true;
    }

    void build(const ObjectController& heroes) {
        constexpr double kInf = std::numeric_limits<double>::infinity();
        list = &heroes;
        listChanges = heroes.changes();
        listSize = heroes.objects.size();
        layerCount = 0;
        reach = 0;
        walk = false;
        built = true;
        const int n = HeroList::size();
        ranges.assign(static_cast<std::size_t>(std::max(n, 0)), Range{-kInf, kInf});
        for (int i = 0; i < n; ++i) {
            HeroBase* h = HeroList::peek(i);
            if (!h) continue;
            if (h->placeWatch() != &heroMovedAt) h->watchPlace(&heroMovedAt);
            const eng::DisplayObject* parent = h->parent();
            if (!parent || h->_isFree) continue;
            int k = 0;
            while (k < layerCount && layers[k].layer != parent) ++k;
            if (k == layerCount) {
                if (layerCount == kLayers) {
                    walk = true;
                    break;
                }
                const eng::Matrix m = parent->getTransformationMatrix(nullptr);
                layers[k] = {parent, m.a, m.c, m.tx,
                             m.c == 0 && std::isfinite(m.a) && std::isfinite(m.tx)};
                ++layerCount;
            }
            const Layer& pm = layers[k];
            if (!pm.usable) continue;  // turned on the stage: x depends on y
            // The stage x of the box's corners, taken as the quick look takes them.
            const eng::Matrix l = h->transformationMatrix();
            const double x1 = pm.a * (l.a * h->_p1.x + l.c * h->_p1.y + l.tx) + pm.tx;
            const double x2 = pm.a * (l.a * h->_p2.x + l.c * h->_p2.y + l.tx) + pm.tx;
            const double lo = std::min(x1, x2), hi = std::max(x1, x2);
            const double size =
                std::fabs(lo) + std::fabs(hi) + std::fabs(pm.tx) + std::fabs(l.tx) * std::fabs(pm.a);
            if (!std::isfinite(size)) continue;  // NaN or a huge number: the exact test decides
            ranges[static_cast<std::size_t>(i)] = {lo, hi};
            reach = std::max(reach, size);
        }
        movedAt = heroMovedAt;
    }
};

Ranges& ranges() {
    static Ranges r;
    return r;
}

}  // namespace

int HeroList::firstTouchingByWalk(const Amath::StageBox& box) {
    const int n = size();
    Amath::Reach reach;
    for (int i = 0; i < n; ++i) {
        const HeroBase* seen = peek(i);
        if (!seen || seen->_isFree) continue;
        if (!reach.mayOverlap(box, *seen)) continue;  // far off along the ground
        if (Amath::overlap(box, Amath::boxOnStage(*seen))) return i;
    }
    return -1;
}

int HeroList::firstTouching(const Amath::StageBox& box) {
    if (!GV::game) return -1;
    Ranges& r = ranges();
    const ObjectController& heroes = GV::game->heroes;
    if (!r.current(heroes)) r.build(heroes);
    if (r.walk) return firstTouchingByWalk(box);
    const double ownLo = std::min(box.p1.x, box.p2.x), ownHi = std::max(box.p1.x, box.p2.x);
    // Twice the quick look's slack: rounding moves a corner by far less than a millionth of
    // the numbers involved. NaN in the box leaves every hero to the exact test.
    const double slack = 8 + 2e-6 * (r.reach + std::fabs(ownLo) + std::fabs(ownHi));
    const double from = ownLo - slack, to = ownHi + slack;
    const int n = static_cast<int>(r.ranges.size());
    const Ranges::Range* range = r.ranges.data();
    for (int i = 0; i < n; ++i) {
        if (range[i].lo > to || range[i].hi < from) continue;
        const HeroBase* seen = peek(i);
        if (!seen || seen->_isFree) continue;
        if (Amath::overlap(box, Amath::boxOnStage(*seen))) return i;
    }
    return -1;
}

int HeroList::size() {
    return GV::game ? GV::game->heroes.length() : 0;
}

std::shared_ptr<HeroBase> HeroList::at(int i) {
    HeroBase* h = peek(i);
    return h ? std::shared_ptr<HeroBase>(GV::game->heroes.objects[i], h) : nullptr;
}

HeroBase* HeroList::peek(int i) {
    if (!GV::game || i < 0 || i >= GV::game->heroes.length()) return nullptr;
    const auto& o = GV::game->heroes.objects[i];
    return o ? o->toHero() : nullptr;
}

void HeroList::addToObjects(const std::shared_ptr<eng::Sprite>& view,
                            const std::shared_ptr<IGameObject>& obj) {
    GV::game->lay_4->addChild(view);
    GV::game->objs.add(obj);
}

void HeroList::removeFromObjects(eng::Sprite& view, const IGameObject* obj) {
    if (GV::game) GV::game->objs.remove(obj);
    view.removeFromParent(true);
}
