#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ObjectController.h"
#include "engine/core/Log.h"

namespace {
// A list member that records its updates and runs a script on them.
struct Obj : IGameObject, std::enable_shared_from_this<Obj> {
    Obj(ObjectController& l, std::string n, std::vector<std::string>& log)
        : list(l), name(std::move(n)), log(log) {}
    ObjectController& list;
    std::string name;
    std::vector<std::string>& log;
    std::function<void(Obj&)> onUpdate;
    bool removesItself = true;
    bool _isFree = false;
    int frees = 0;
    void update() override {
        log.push_back(name);
        if (onUpdate) onUpdate(*this);
    }
    void free() override {
        ++frees;
        if (_isFree) return;
        _isFree = true;
        if (removesItself) list.remove(this);
    }
};

// Every case runs on a plain list and on one whose members leave empty slots when they free
// themselves during their own update (the shots and effects): the two must update the same
// members in the same order and end with the same list.
struct ObjectControllerTest : ::testing::TestWithParam<bool> {
    ObjectControllerTest() { list.leaveSlotsOnSelfRemoval(GetParam()); }
    ObjectController list;
    std::vector<std::string> log;
    std::vector<std::shared_ptr<Obj>> make(int n) {
        std::vector<std::shared_ptr<Obj>> v;
        for (int i = 0; i < n; ++i) {
            v.push_back(std::make_shared<Obj>(list, std::string(1, char('a' + i)), log));
            list.add(v.back());
        }
        return v;
    }
    std::string order() const {
        std::string s;
        for (const auto& o : list.objects) s += o ? static_cast<Obj*>(o.get())->name : "_";
        return s;
    }
};

TEST_P(ObjectControllerTest, UpdatesFromTheLastToTheFirst) {
    make(4);
    list.update();
    EXPECT_EQ(log, (std::vector<std::string>{"d", "c", "b", "a"}));
}

TEST_P(ObjectControllerTest, RemoveTakesTheFirstIdenticalEntryOnly) {
    auto v = make(3);
    list.add(v[0]);  // a second entry of a
    list.remove(v[0].get());
    EXPECT_EQ(order(), "bca");
    Obj stranger(list, "x", log);
    list.remove(&stranger);
    EXPECT_EQ(order(), "bca");
}

TEST_P(ObjectControllerTest, AnObjectFreeingItselfSkipsNoOther) {
    auto v = make(4);
    v[2]->onUpdate = [](Obj& o) { o.free(); };
    list.update();
    EXPECT_EQ(log, (std::vector<std::string>{"d", "c", "b", "a"}));
    EXPECT_EQ(order(), "abd");
}

// The list holds the only share of a member that frees itself: it lives until its own update
// returns (it still writes to itself after leaving), then dies.
TEST_P(ObjectControllerTest, AMemberThatLeavesDuringItsUpdateLivesUntilItReturns) {
    auto only = std::make_shared<Obj>(list, "x", log);
    std::weak_ptr<Obj> watch = only;
    bool aliveAfterLeaving = false;
    only->onUpdate = [&](Obj& o) {
        o.free();
        aliveAfterLeaving = !watch.expired();
        o.name = "gone";  // a freed member may still touch itself before it returns
    };
    list.add(std::move(only));
    auto other = make(1);
    list.update();
    EXPECT_TRUE(aliveAfterLeaving);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(order(), "a");
    // The same when it leaves through clear() run from its own update.
    auto second = std::make_shared<Obj>(list, "y", log);
    watch = second;
    second->onUpdate = [&](Obj&) {
        list.clear();
        aliveAfterLeaving = !watch.expired();
    };
    list.add(std::move(second));
    aliveAfterLeaving = false;
    list.update();
    EXPECT_TRUE(aliveAfterLeaving);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(list.length(), 0);
}

TEST_P(ObjectControllerTest, ObjectsAddedDuringAnUpdateWaitForTheNextFrame) {
    auto v = make(2);
    v[0]->onUpdate = [&](Obj&) {
        if (list.length() == 2) list.add(std::make_shared<Obj>(list, "n", log));
    };
    list.update();
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a"}));
    log.clear();
    list.update();
    EXPECT_EQ(log, (std::vector<std::string>{"n", "b", "a"}));
}

TEST_P(ObjectControllerTest, FreeingALowerMemberUpdatesTheCurrentOneAgain) {
    auto v = make(4);
    v[2]->onUpdate = [&](Obj&) { v[0]->free(); };  // c frees a
    list.update();
    // After a leaves, c slides to index 1 and is updated a second time; b is at index 0.
    EXPECT_EQ(log, (std::vector<std::string>{"d", "c", "c", "b"}));
}

TEST_P(ObjectControllerTest, IndicesPastTheEndAfterRemovalsAreSkipped) {
    auto v = make(4);
    v[3]->onUpdate = [&](Obj&) {
        v[0]->free();
        v[1]->free();
    };
    list.update();
    EXPECT_EQ(log, (std::vector<std::string>{"d", "d", "c"}));
    EXPECT_EQ(order(), "cd");
}

TEST_P(ObjectControllerTest, ClearFreesEveryMemberInOrder) {
    auto v = make(3);
    std::string freed;
    struct Recorder : Obj {
        using Obj::Obj;
        std::string* freed = nullptr;
        void free() override {
            *freed += name;
            Obj::free();
        }
    };
    list.objects.clear();
    std::vector<std::shared_ptr<Recorder>> r;
    for (const char* n : {"a", "b", "c"}) {
        r.push_back(std::make_shared<Recorder>(list, n, log));
        r.back()->freed = &freed;
        list.add(r.back());
    }
    list.clear();
    EXPECT_EQ(list.length(), 0);
    EXPECT_EQ(freed, "abc");
    for (auto& o : r) EXPECT_EQ(o->frees, 1);
}

TEST_P(ObjectControllerTest, ClearEndsEvenWhenAMemberDoesNotLeave) {
    auto v = make(3);
    v[1]->removesItself = false;
    eng::LogCapture logs;
    list.clear();
    EXPECT_EQ(list.length(), 0);
    EXPECT_EQ(v[1]->frees, 1);
    EXPECT_TRUE(logs.contains("did not leave its list"));
}

TEST_P(ObjectControllerTest, ClearKeepsAMemberAliveWhileItFreesItself) {
    // The list holds the last reference; free() must not run on a destroyed object.
    std::vector<std::string> l;
    auto o = std::make_shared<Obj>(list, "solo", l);
    list.add(o);
    std::weak_ptr<Obj> weak = o;
    o.reset();
    list.clear();
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(list.length(), 0);
}
TEST_P(ObjectControllerTest, MembersThatLeaveInTheirOwnTurnAndOthersMixed) {
    // e runs, d frees itself, c frees a and b (members below the walk's place move down), so e
    // slides to index 1 and c to index 0, and both are updated again, as in a list that closes
    // up at every removal.
    auto v = make(5);
    v[3]->onUpdate = [](Obj& o) { o.free(); };
    v[2]->onUpdate = [&](Obj&) {
        if (!v[0]->_isFree) {
            v[0]->free();
            v[1]->free();
        }
    };
    list.update();
    EXPECT_EQ(log, (std::vector<std::string>{"e", "d", "c", "e", "c"}));
    EXPECT_EQ(order(), "ce");
    EXPECT_EQ(list.length(), 2);
}

TEST_P(ObjectControllerTest, EveryMemberLeavingInItsTurnEmptiesTheList) {
    auto v = make(6);
    for (auto& o : v) o->onUpdate = [](Obj& self) { self.free(); };
    std::vector<int> lengths;
    v[0]->onUpdate = [&](Obj& self) {
        lengths.push_back(list.length());  // the members still in the list, whatever its slots
        self.free();
    };
    list.update();
    EXPECT_EQ(log, (std::vector<std::string>{"f", "e", "d", "c", "b", "a"}));
    EXPECT_EQ(lengths, std::vector<int>{1});
    EXPECT_EQ(order(), "");
    // Members come and go again, and are found where they are.
    auto w = make(3);
    list.remove(w[1].get());
    EXPECT_EQ(order(), "ac");
}

TEST_P(ObjectControllerTest, RemovingAMemberAlreadyUpdatedAfterOthersLeft) {
    // d and c free themselves; then b frees d's neighbour e (already updated, above the walk).
    auto v = make(5);
    v[3]->onUpdate = [](Obj& o) { o.free(); };
    v[2]->onUpdate = [](Obj& o) { o.free(); };
    v[1]->onUpdate = [&](Obj&) { v[4]->free(); };
    list.update();
    EXPECT_EQ(log, (std::vector<std::string>{"e", "d", "c", "b", "a"}));
    EXPECT_EQ(order(), "ab");
}

// Members left out of the walk: never updated, still members, back in turn once woken.
TEST_P(ObjectControllerTest, MembersLeftOutAreNotUpdatedUntilWoken) {
    auto v = make(5);
    list.leaveOut(v[1].get());
    list.leaveOut(v[3].get());
    EXPECT_EQ(order(), "ace");
    EXPECT_EQ(list.length(), 5);
    for (const auto& o : v) EXPECT_TRUE(list.contains(o.get())) << o->name;
    list.update();
    EXPECT_EQ(log, (std::vector<std::string>{"e", "c", "a"}));
    // Woken before a walk: appended, so first in the walk.
    log.clear();
    list.wake(v[3].get());
    list.update();
    EXPECT_EQ(log, (std::vector<std::string>{"d", "e", "c", "a"}));
    EXPECT_EQ(order(), "aced");
    // Woken during a walk: its first turn is in the next one.
    log.clear();
    v[4]->onUpdate = [&](Obj&) { list.wake(v[1].get()); };
    list.update();
    EXPECT_EQ(log, (std::vector<std::string>{"d", "e", "c", "a"}));
    log.clear();
    list.update();
    EXPECT_EQ(log, (std::vector<std::string>{"b", "d", "e", "c", "a"}));
    EXPECT_EQ(list.length(), 5);
    // Waking one that is not left out, or twice, changes nothing.
    list.wake(v[1].get());
    list.wake(v[0].get());
    EXPECT_EQ(order(), "acedb");
}

TEST_P(ObjectControllerTest, MembersLeftOutLeaveByRemoveAndClear) {
    auto v = make(4);
    std::weak_ptr<Obj> gone = v[2];
    for (const auto& o : v) list.leaveOut(o.get());
    EXPECT_EQ(order(), "");
    EXPECT_EQ(list.length(), 4);
    list.remove(v[2].get());
    EXPECT_EQ(list.length(), 3);
    EXPECT_FALSE(list.contains(v[2].get()));
    v[2].reset();
    EXPECT_TRUE(gone.expired());  // the list held the only share
    // A new member left out takes the empty place; the one put back is walked again.
    auto w = std::make_shared<Obj>(list, "w", log);
    list.add(w);
    list.leaveOut(w.get());
    list.wake(v[0].get());
    EXPECT_EQ(order(), "a");
    std::vector<std::string> members;
    for (const auto& o : list.members()) members.push_back(static_cast<Obj*>(o.get())->name);
    EXPECT_EQ(members, (std::vector<std::string>{"a", "b", "w", "d"}));
    // clear() frees the walked ones first, then those left out; one that does not leave is
    // taken out all the same.
    v[3]->removesItself = false;
    eng::LogCapture logs;
    list.clear();
    EXPECT_EQ(list.length(), 0);
    for (const auto* o : {v[0].get(), v[1].get(), w.get(), v[3].get()}) {
        EXPECT_EQ(o->frees, 1) << o->name;
        EXPECT_FALSE(list.contains(o)) << o->name;
    }
    EXPECT_TRUE(logs.contains("did not leave its list"));
    // The list works on as before.
    auto again = make(2);
    list.update();
    EXPECT_EQ(order(), "ab");
}

// Members left out until a time wake, soonest first, once the time given is past it; those
// that left or were woken since are passed over (and never read: one is gone here).
TEST_P(ObjectControllerTest, MembersLeftOutUntilATimeWakeOnceItHasPassed) {
    auto v = make(5);
    list.leaveOutUntil(v[0].get(), 30);
    list.leaveOutUntil(v[1].get(), 10);
    list.leaveOutUntil(v[2].get(), 20);
    list.leaveOutUntil(v[3].get(), 5);
    list.remove(v[3].get());
    v[3].reset();  // its entry stays, pointing at nothing
    list.leaveOutUntil(v[4].get(), 15);
    list.wake(v[4].get());  // woken early: its entry no longer counts
    EXPECT_EQ(order(), "e");
    list.wakeDue(10);  // 10 is not before 10
    EXPECT_EQ(order(), "e");
    list.wakeDue(21);
    EXPECT_EQ(order(), "ebc");
    list.update();
    EXPECT_EQ(log, (std::vector<std::string>{"c", "b", "e"}));
    EXPECT_EQ(list.length(), 4);
    list.wakeDue(1000);
    EXPECT_EQ(order(), "ebca");
    // Once cleared, nothing is left to wake.
    auto w = make(1);
    list.leaveOutUntil(w[0].get(), 50);
    list.clear();
    list.wakeDue(1000);
    EXPECT_EQ(list.length(), 0);
}

TEST_P(ObjectControllerTest, OnlyAMemberOfOneListOnceIsLeftOut) {
    auto v = make(2);
    list.add(v[0]);  // a second entry of a
    list.leaveOut(v[0].get());
    EXPECT_EQ(order(), "aba");
    ObjectController other;
    other.add(v[1]);  // b is in two lists
    list.leaveOut(v[1].get());
    EXPECT_EQ(order(), "aba");
    other.remove(v[1].get());
    // A member of another list is neither left out nor woken here.
    auto x = std::make_shared<Obj>(other, "x", log);
    other.add(x);
    list.leaveOut(x.get());
    other.leaveOut(x.get());
    list.wake(x.get());
    list.remove(x.get());
    EXPECT_TRUE(other.contains(x.get()));
    EXPECT_FALSE(list.contains(x.get()));
    EXPECT_EQ(list.length(), 3);
    EXPECT_EQ(other.length(), 1);
    other.wake(x.get());
    EXPECT_EQ(other.objects.size(), 1u);
}

// A member leaving the walk during its own turn, or another's: the walk goes on as when they
// leave the list (here d slides down to b's old place and has a second turn, as it does when
// c frees itself and a).
TEST_P(ObjectControllerTest, LeavingOutDuringAWalkWalksOnAsLeavingTheList) {
    for (const bool freeing : {false, true}) {
        ObjectController twin;
        twin.leaveSlotsOnSelfRemoval(GetParam());
        std::vector<std::string> l;
        std::vector<std::shared_ptr<Obj>> v;
        for (const char* n : {"a", "b", "c", "d"}) {
            v.push_back(std::make_shared<Obj>(twin, n, l));
            twin.add(v.back());
        }
        v[2]->onUpdate = [&](Obj& self) {
            if (freeing) {
                self.free();
                v[0]->free();
            } else {
                twin.leaveOut(&self);
                twin.leaveOut(v[0].get());
            }
        };
        twin.update();
        EXPECT_EQ(l, (std::vector<std::string>{"d", "c", "d", "b"})) << freeing;
        EXPECT_EQ(twin.length(), freeing ? 2 : 4);
        l.clear();
        twin.update();
        EXPECT_EQ(l, (std::vector<std::string>{"d", "b"})) << freeing;
    }
}

INSTANTIATE_TEST_SUITE_P(PlainAndWithSlots, ObjectControllerTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return i.param ? "EmptySlots" : "Plain";
                         });
}  // namespace

// What a reader kept of a list in order is right while its change number reads the same:
// every add and removal changes it, and no two lists share one.
TEST(ObjectControllerChanges, EveryAddAndRemovalChangesTheNumber) {
    std::vector<std::string> log;
    ObjectController a, b;
    EXPECT_NE(a.changes(), b.changes());
    auto x = std::make_shared<Obj>(a, "x", log), y = std::make_shared<Obj>(a, "y", log);
    const struct {
        const char* what;
        std::function<void()> apply;
    } steps[] = {
        {"add", [&] { a.add(x); }},
        {"add another", [&] { a.add(y); }},
        {"remove", [&] { a.remove(x.get()); }},
        {"add again", [&] { a.add(x); }},
        {"clear", [&] { a.clear(); }},
    };
    std::vector<std::uint64_t> seen = {a.changes(), b.changes()};
    for (const auto& s : steps) {
        s.apply();
        for (std::uint64_t before : seen) EXPECT_NE(a.changes(), before) << s.what;
        seen.push_back(a.changes());
    }
    const std::uint64_t now = a.changes();
    a.remove(x.get());  // not in the list: nothing changes
    EXPECT_EQ(a.changes(), now);
}
