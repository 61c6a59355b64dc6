#include <gtest/gtest.h>

#include <vector>

#include "engine/animation/Juggler.h"
#include "engine/display/Quad.h"

using namespace eng;

namespace {

struct Counter : IAnimatable {
    std::function<void()> onAdvance;
    int advances = 0;
    double time = 0;
    void advanceTime(double s) override {
        ++advances;
        time += s;
        if (onAdvance) onAdvance();
    }
};

TEST(Juggler, AddTwiceAndRemove) {
    Juggler j;
    auto c = std::make_shared<Counter>();
    j.add(c);
    j.add(c);
    EXPECT_EQ(j.size(), 1u);
    j.advanceTime(0.5);
    EXPECT_EQ(c->advances, 1);
    EXPECT_DOUBLE_EQ(j.elapsedTime(), 0.5);
    j.remove(c.get());
    EXPECT_FALSE(j.contains(c.get()));
    j.advanceTime(0.5);
    EXPECT_EQ(c->advances, 1);
}

// Removal finds an entry wherever it now lies: after the entries before it left (during a walk
// and outside one), and when it is in two jugglers at different places.
TEST(Juggler, RemoveFindsEntriesThatMovedOrSitInTwoJugglers) {
    Juggler a, b;
    std::vector<std::shared_ptr<Counter>> c;
    for (int i = 0; i < 6; ++i) {
        c.push_back(std::make_shared<Counter>());
        a.add(c.back());
    }
    for (int i : {3, 4, 1}) b.add(c[static_cast<std::size_t>(i)]);  // c[1]: second in a, last in b
    c[1]->onAdvance = [&] { a.remove(c[0].get()); };
    a.advanceTime(0.1);  // c[0] leaves during the walk
    a.remove(c[2].get());  // and c[2] outside it: the rest moved up twice
    for (int i : {5, 3}) {
        a.remove(c[static_cast<std::size_t>(i)].get());
        EXPECT_FALSE(a.contains(c[static_cast<std::size_t>(i)].get())) << i;
    }
    EXPECT_EQ(a.size(), 2u);  // c[1] and c[4]
    b.remove(c[1].get());  // last seen by a's walk at a place before its own in b
    EXPECT_FALSE(b.contains(c[1].get()));
    EXPECT_EQ(b.size(), 2u);
    a.advanceTime(0.1);
    b.advanceTime(0.1);
    EXPECT_EQ(c[1]->advances, 2);
    EXPECT_EQ(c[3]->advances, 2);
    EXPECT_EQ(c[4]->advances, 3);
    EXPECT_EQ(c[5]->advances, 1);
}

// Entries that leave every frame (a battle's effects ending) leave empty slots that are closed up
// as they gather, never more than the live entries, and the walk keeps its order.
TEST(Juggler, EmptySlotsAreClosedUpAsEntriesComeAndGo) {
    Juggler j;
    std::vector<std::shared_ptr<Counter>> stay;
    std::vector<int> order;
    for (int i = 0; i < 60; ++i) {
        stay.push_back(std::make_shared<Counter>());
        stay.back()->onAdvance = [&order, i] { order.push_back(i); };
        j.add(stay.back());
    }
    int calls = 0;
    for (int frame = 0; frame < 500; ++frame) {
        for (int k = 0; k < 1 + frame % 4; ++k) j.delayCall(0.01, [&calls] { ++calls; });
        order.clear();
        j.advanceTime(1.0 / 60);
        EXPECT_LE(j.slots(), 2 * j.size() + 1) << "frame " << frame;
        ASSERT_EQ(order.size(), stay.size()) << "frame " << frame;
        for (std::size_t i = 0; i < order.size(); ++i) ASSERT_EQ(order[i], static_cast<int>(i));
    }
    EXPECT_EQ(j.size(), stay.size());
    EXPECT_EQ(calls, 500 / 4 * (1 + 2 + 3 + 4));
}

// The clock knows which objects its tweens move and whom it holds without walking its list;
// what it knows must follow every way a tween or an entry comes and goes.
TEST(Juggler, TweensOfATargetAreFoundAfterEveryChange) {
    Juggler j;
    auto a = std::make_shared<Quad>(1, 1), b = std::make_shared<Quad>(1, 1);
    auto other = std::make_shared<Counter>();
    j.add(other);
    Tween& ta = j.tween(a, 1.0).animate(Prop::X, 10);
    j.tween(a, 2.0).animate(Prop::Y, 10);
    j.tween(b, 0.5).animate(Prop::X, 10);
    EXPECT_TRUE(j.containsTweens(a.get()));
    EXPECT_TRUE(j.containsTweens(b.get()));
    j.remove(&ta);
    EXPECT_TRUE(j.containsTweens(a.get()));  // its second tween still runs
    j.advanceTime(0.6);                       // b's tween ends and leaves the clock
    EXPECT_FALSE(j.containsTweens(b.get()));
    j.removeTweens(a.get());
    EXPECT_FALSE(j.containsTweens(a.get()));
    EXPECT_EQ(j.size(), 1u);  // the other entry stays
    j.tween(b, 1.0).animate(Prop::X, 0);
    j.purge();
    EXPECT_FALSE(j.containsTweens(b.get()));
    EXPECT_EQ(j.size(), 0u);
    // A tween removed during a walk, by its target.
    auto t = Tween::create(a, 1.0);
    t->animate(Prop::X, 5);
    other->onAdvance = [&] { j.removeTweens(a.get()); };
    j.add(other);
    j.add(t);
    j.advanceTime(0.1);
    EXPECT_FALSE(j.containsTweens(a.get()));
    EXPECT_FALSE(j.contains(t.get()));
}

TEST(Juggler, AnEntryOutlivingItsJugglerIsAddedToAnother) {
    auto c = std::make_shared<Counter>();
    auto t = Tween::create(nullptr, 1.0);
    {
        Juggler first;
        first.add(c);
        first.add(t);
    }
    Juggler second;
    EXPECT_FALSE(second.contains(c.get()));
    second.add(c);
    second.add(c);  // once only
    second.add(t);
    EXPECT_EQ(second.size(), 2u);
    second.advanceTime(0.1);
    EXPECT_EQ(c->advances, 1);
    second.remove(c.get());
    EXPECT_FALSE(second.contains(c.get()));
    second.add(c);  // and back again
    EXPECT_TRUE(second.contains(c.get()));
}

TEST(Juggler, ChangesDuringAdvanceAreSafe) {
    Juggler j;
    auto a = std::make_shared<Counter>(), b = std::make_shared<Counter>(),
         c = std::make_shared<Counter>(), late = std::make_shared<Counter>();
    j.add(a);
    j.add(b);
    j.add(c);
    a->onAdvance = [&] {
        j.remove(b.get());  // later entry: skipped this time
        j.remove(a.get());  // itself
        j.add(late);        // waits for the next advance
    };
    j.advanceTime(0.1);
    EXPECT_EQ(a->advances, 1);
    EXPECT_EQ(b->advances, 0);
    EXPECT_EQ(c->advances, 1);
    EXPECT_EQ(late->advances, 0);
    EXPECT_EQ(j.size(), 2u);
    j.advanceTime(0.1);
    EXPECT_EQ(c->advances, 2);
    EXPECT_EQ(late->advances, 1);
}

TEST(Juggler, EntryRemovedAndFreedDuringItsOwnAdvanceStaysValid) {
    Juggler j;
    auto c = std::make_shared<Counter>();
    Counter* raw = c.get();
    raw->onAdvance = [&j, raw] {
        j.remove(raw);
        raw->time = -1;  // the juggler kept it alive for the rest of this call
    };
    j.add(c);
    c.reset();
    j.advanceTime(0.1);
    EXPECT_EQ(j.size(), 0u);
}

TEST(Juggler, PurgeDuringAdvanceStopsTheRest) {
    Juggler j;
    auto a = std::make_shared<Counter>(), b = std::make_shared<Counter>();
    a->onAdvance = [&] { j.purge(); };
    j.add(a);
    j.add(b);
    j.advanceTime(0.1);
    EXPECT_EQ(b->advances, 0);
    EXPECT_EQ(j.size(), 0u);
}

TEST(Juggler, NestedJugglerAdvancesItsChildren) {
    auto outer = std::make_shared<Juggler>();
    auto inner = std::make_shared<Juggler>();
    auto c = std::make_shared<Counter>();
    inner->add(c);
    outer->add(inner);
    outer->add(outer);  // never itself
    outer->advanceTime(0.2);
    EXPECT_DOUBLE_EQ(c->time, 0.2);
    EXPECT_EQ(outer->size(), 1u);
}

TEST(Juggler, TweenOutlivingItsJugglerDoesNotCallIntoIt) {
    TweenPtr t;
    {
        Juggler j;
        j.tween(nullptr, 0.1);
        t = Tween::create(nullptr, 0.1);
        j.add(t);
    }
    t->advanceTime(0.2);  // would remove itself from a juggler that is gone
    EXPECT_TRUE(t->isComplete());
}

TEST(Juggler, DelayCallRunsOnceAfterItsTime) {
    Juggler j;
    int calls = 0;
    j.delayCall(0.05, [&] { ++calls; });
    j.advanceTime(0.04);
    EXPECT_EQ(calls, 0);
    j.advanceTime(0.04);
    j.advanceTime(0.04);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(j.size(), 0u);
}

}  // namespace
