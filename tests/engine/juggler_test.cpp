#include <gtest/gtest.h>

#include "engine/animation/Juggler.h"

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
