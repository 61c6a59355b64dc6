/*
 * Pins down how EventDispatcher behaves when listeners change the listener list or the display
 * tree in the middle of a dispatch, and how a bubbling event climbs from its target through the
 * parents. The first tests use a bare dispatcher and count calls. The later ones build small trees
 * of sprites and quads and record who heard the event, with the second argument of
 * dispatchEventWith() choosing whether it bubbles.
 */
#include <gtest/gtest.h>

#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/events/EventDispatcher.h"

using namespace eng;

namespace {

TEST(Events, ListenersAddedDuringDispatchWaitForTheNextOne) {
    EventDispatcher d;
    int first = 0, added = 0;
    d.addEventListener("e", [&](Event&) {
        ++first;
        // Each run adds one more listener. The second dispatch therefore runs the one added by the
        // first (added = 1), while the one it adds itself waits again.
        d.addEventListener("e", [&](Event&) { ++added; });
    });
    d.dispatchEventWith("e");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(added, 0);
    d.dispatchEventWith("e");
    EXPECT_EQ(added, 1);
}

TEST(Events, ListenerRemovedDuringDispatchIsSkipped) {
    EventDispatcher d;
    std::vector<int> order;
    // Declared ahead and captured by reference, because the id exists only after the first
    // listener has been registered.
    ListenerId second = 0;
    d.addEventListener("e", [&](Event&) {
        order.push_back(1);
        // The second listener is still ahead in the running dispatch, so its removal must take
        // effect at once, without making the third lose its turn.
        d.removeEventListener("e", second);
    });
    second = d.addEventListener("e", [&](Event&) { order.push_back(2); });
    d.addEventListener("e", [&](Event&) { order.push_back(3); });
    d.dispatchEventWith("e");
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
}

TEST(Events, ListenerMayRemoveItselfAndAllOthers) {
    EventDispatcher d;
    int runs = 0;
    d.addEventListener("e", [&](Event&) {
        ++runs;
        // This removes the listener that is running and the one still to come. The second dispatch
        // finds nobody, so `runs` stays at 1.
        d.removeAllEventListeners();
    });
    d.addEventListener("e", [&](Event&) { ++runs; });
    d.dispatchEventWith("e");
    d.dispatchEventWith("e");
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(d.hasEventListener("e"));
}

TEST(Events, RemovingOneListenerKeepsTheOthersOfItsType) {
    EventDispatcher d;
    int a = 0, b = 0;
    ListenerId ia = d.addEventListener("e", [&](Event&) { ++a; });
    d.addEventListener("e", [&](Event&) { ++b; });
    d.addEventListener("f", [&](Event&) { ++b; });
    d.removeEventListener("e", ia);
    d.removeEventListener("e", 999999);  // unknown ids are ignored
    d.dispatchEventWith("e");
    EXPECT_EQ(a, 0);
    // Only the "e" listener of the two that raise `b` ran, as "f" was never dispatched.
    EXPECT_EQ(b, 1);
    // Without an id, all listeners of this one type go; other types stay.
    d.removeEventListeners("e");
    EXPECT_FALSE(d.hasEventListener("e"));
    EXPECT_TRUE(d.hasEventListener("f"));
}

TEST(Events, BubblingRunsUpThePathAndStopsOnRequest) {
    auto top = std::make_shared<Sprite>();
    auto mid = std::make_shared<Sprite>();
    auto leaf = std::make_shared<Quad>(1, 1);
    top->addChild(mid);
    mid->addChild(leaf);
    std::vector<std::string> seen;
    auto record = [&](const char* who) {
        return [&seen, who](Event& e) {
            // `target` stays the object that dispatched, while `currentTarget` moves up with the
            // event, so the two are equal only at the leaf.
            seen.push_back(std::string(who) + (e.target == e.currentTarget ? " (target)" : ""));
        };
    };
    leaf->addEventListener("e", record("leaf"));
    mid->addEventListener("e", record("mid"));
    top->addEventListener("e", record("top"));
    leaf->dispatchEventWith("e", true);
    EXPECT_EQ(seen, (std::vector<std::string>{"leaf (target)", "mid", "top"}));

    seen.clear();
    leaf->dispatchEventWith("e", false);
    EXPECT_EQ(seen, (std::vector<std::string>{"leaf (target)"}));

    seen.clear();
    // This listener joins the recording one on `mid`, so "mid" is still recorded, but the event
    // goes no further and "top" is missing.
    mid->addEventListener("e", [](Event& e) { e.stopPropagation(); });
    leaf->dispatchEventWith("e", true);
    EXPECT_EQ(seen, (std::vector<std::string>{"leaf (target)", "mid"}));
}

// A leaf that hears nothing itself still passes a bubbling event up, and keeps one that does not
// bubble to itself: once the one listener it had is gone, and once all of them are.
TEST(Events, ALeafThatHearsNothingStillPassesBubblingEventsUp) {
    auto top = std::make_shared<Sprite>();
    auto leaf = std::make_shared<Quad>(1, 1);
    top->addChild(leaf);
    int topHeard = 0, leafHeard = 0;
    top->addEventListener("e", [&](Event& e) {
        ++topHeard;
        EXPECT_EQ(e.target, leaf.get());
    });
    const ListenerId id = leaf->addEventListener("e", [&](Event&) { ++leafHeard; });
    // Keeps the leaf from being empty in the first round: it then has a listener, but none for
    // "e". The second round has none at all.
    leaf->addEventListener("other", [&](Event&) { ++leafHeard; });
    leaf->removeEventListener("e", id);
    for (const char* state : {"one listener removed", "all removed"}) {
        leaf->dispatchEventWith("e", true);
        leaf->dispatchEventWith("e", false);
        // Of the two dispatches only the bubbling one gets here. The count is cleared for the next
        // round.
        EXPECT_EQ(topHeard, 1) << state;
        topHeard = 0;
        leaf->removeAllEventListeners();
    }
    EXPECT_EQ(leafHeard, 0);
}

TEST(Events, BubblingFollowsThePathFromTheStartEvenIfAListenerUnparents) {
    auto top = std::make_shared<Sprite>();
    auto leaf = std::make_shared<Quad>(1, 1);
    top->addChild(leaf);
    bool topHeard = false;
    // The leaf has no parent once its own listener returns, yet `top` still hears the event: the
    // path is fixed before the first listener runs.
    leaf->addEventListener("e", [&](Event&) { leaf->removeFromParent(); });
    top->addEventListener("e", [&](Event&) { topHeard = true; });
    leaf->dispatchEventWith("e", true);
    EXPECT_TRUE(topHeard);
}

TEST(Events, ParentFreedByAChildListenerStaysValidUntilTheEndOfTheDispatch) {
    auto holder = std::make_shared<Sprite>();
    auto parent = std::make_shared<Sprite>();
    auto leaf = std::make_shared<Quad>(1, 1);
    holder->addChild(parent);
    parent->addChild(leaf);
    std::weak_ptr<Sprite> weakParent = parent;
    // From here the parent is owned by `holder` alone, so removing it from there would free it at
    // once if the dispatch didn't hold it.
    parent.reset();
    int parentRuns = 0;
    weakParent.lock()->addEventListener("e", [&](Event&) { ++parentRuns; });
    // Passing true also disposes the children, which is what takes the parent's listener away
    // before its turn.
    leaf->addEventListener("e", [&](Event&) { holder->removeChildren(true); });
    leaf->dispatchEventWith("e", true);
    // The parent was disposed (listeners gone) before the event reached it, and freed after.
    EXPECT_EQ(parentRuns, 0);
    EXPECT_TRUE(weakParent.expired());
}

// An object that hears nothing is passed over quickly, but the event still names it as its
// target and is reset as any dispatch does; a bubbling event still reaches the listening
// parent, and a listener added later is heard at once.
TEST(Events, AnObjectWithoutListenersStillTargetsAndBubbles) {
    auto parent = std::make_shared<Sprite>();
    auto child = std::make_shared<Quad>(1, 1);
    Stage stage(10, 10);
    stage.addChild(parent);
    Event plain("e");
    // Stands for an event stopped in an earlier dispatch. The flag must be cleared even when there
    // is nobody to call.
    plain.stopped = true;
    child->dispatchEvent(plain);  // not yet in the tree, no listeners
    EXPECT_EQ(plain.target, child.get());
    EXPECT_FALSE(plain.stopped);
    int heard = 0;
    parent->addEventListener("e", [&](Event& e) {
        ++heard;
        EXPECT_EQ(e.target, child.get());
    });
    parent->addChild(child);
    child->dispatchEventWith("e", false);
    EXPECT_EQ(heard, 0);  // does not bubble: the parent is not asked
    child->dispatchEventWith("e", true);
    EXPECT_EQ(heard, 1);
    int own = 0;
    child->addEventListener("e", [&](Event&) { ++own; });
    child->dispatchEventWith("e", false);
    EXPECT_EQ(own, 1);
    // The event that doesn't bubble reached the child's new listener but not the parent, whose
    // count stays at 1.
    EXPECT_EQ(heard, 1);
}

}  // namespace
