// The enter-frame broadcast reuses its receivers while the tree and its listeners stay as they
// are, and finds them again after any change, in tree order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestTextures.h"
#include "engine/display/Image.h"
#include "engine/display/Stage.h"

using namespace eng;

namespace {

class Broadcast : public ::testing::Test {
  protected:
    std::shared_ptr<Image> listener(const std::string& name, DisplayObjectContainer& parent) {
        auto img = std::make_shared<Image>(testTexture(4, 4));
        img->name = name;
        img->addEventListener(Event::ENTER_FRAME, [this, name](Event&) { heard.push_back(name); });
        parent.addChild(img);
        return img;
    }
    std::vector<std::string> frame() {
        heard.clear();
        stage.advanceTime(1.0 / 60);
        return heard;
    }
    using Names = std::vector<std::string>;
    Stage stage{100, 100};
    std::vector<std::string> heard;
};

TEST_F(Broadcast, ReceiversFollowEveryChangeOfTheTree) {
    auto layer = std::make_shared<Sprite>();
    stage.addChild(layer);
    auto a = listener("a", *layer);
    auto b = listener("b", stage);
    EXPECT_EQ(frame(), (Names{"a", "b"}));
    EXPECT_EQ(frame(), (Names{"a", "b"}));

    auto c = listener("c", *layer);  // added
    EXPECT_EQ(frame(), (Names{"a", "c", "b"}));
    layer->setChildIndex(c.get(), 0);  // moved
    EXPECT_EQ(frame(), (Names{"c", "a", "b"}));
    a->removeFromParent();  // removed
    EXPECT_EQ(frame(), (Names{"c", "b"}));
    b->removeEventListeners(Event::ENTER_FRAME);  // stops listening
    EXPECT_EQ(frame(), (Names{"c"}));
    auto quiet = std::make_shared<Image>(testTexture(4, 4));
    layer->addChild(quiet);
    quiet->addEventListener(Event::ENTER_FRAME, [this](Event&) { heard.push_back("late"); });
    EXPECT_EQ(frame(), (Names{"c", "late"}));  // starts listening while in the tree
    layer->removeFromParent();  // a whole branch leaves
    EXPECT_EQ(frame(), (Names{}));
}

// Only changes that touch a listener count: a branch whose listener lies deep inside is followed
// when it is added, moved or taken out, while objects that hear nothing come and go around it.
TEST_F(Broadcast, BranchesWithListenersDeepInsideAreFollowed) {
    auto x = listener("x", stage);
    EXPECT_EQ(frame(), (Names{"x"}));
    auto outer = std::make_shared<Sprite>();
    auto inner = std::make_shared<Sprite>();
    outer->addChild(inner);
    auto deep = listener("deep", *inner);  // built away from the stage
    stage.addChildAt(outer, 0);
    EXPECT_EQ(frame(), (Names{"deep", "x"}));
    stage.setChildIndex(outer.get(), 1);
    EXPECT_EQ(frame(), (Names{"x", "deep"}));
    auto quiet = std::make_shared<Image>(testTexture(4, 4));
    stage.addChildAt(quiet, 0);
    stage.setChildIndex(quiet.get(), 2);
    EXPECT_EQ(frame(), (Names{"x", "deep"}));
    quiet->removeFromParent();
    EXPECT_EQ(frame(), (Names{"x", "deep"}));
    auto other = std::make_shared<Sprite>();
    stage.addChildAt(other, 0);
    other->addChild(inner);  // the listener's branch moves ahead of x
    EXPECT_EQ(frame(), (Names{"deep", "x"}));
    other->removeChildren();
    EXPECT_EQ(frame(), (Names{"x"}));
    inner->removeChildren();
    outer->addChild(inner);  // an empty branch comes back: nothing new hears
    EXPECT_EQ(frame(), (Names{"x"}));
    outer->addChild(deep);  // the listener returns under a branch already on the stage
    EXPECT_EQ(frame(), (Names{"x", "deep"}));
}

// Receivers are fixed when the broadcast starts: one taken out by an earlier listener still
// hears this frame, not the next; one added hears from the next frame.
TEST_F(Broadcast, ChangesDuringAFrameCountFromTheNext) {
    auto a = listener("a", stage);
    auto b = listener("b", stage);
    std::shared_ptr<Image> added;
    a->addEventListener(Event::ENTER_FRAME, [&](Event&) {
        if (b->parent()) b->removeFromParent();
        if (!added) added = listener("new", stage);
    });
    EXPECT_EQ(frame(), (Names{"a", "b"}));
    EXPECT_EQ(frame(), (Names{"a", "new"}));
}

// An object that already hears the frame and takes a second listener (the battlefield's shake
// beside the game's own update) is still the one receiver: the receivers are not looked for
// again, and every listener it has is heard, in the order it was added.
TEST_F(Broadcast, MoreListenersOnOneReceiverKeepTheReceivers) {
    auto layer = std::make_shared<Sprite>();
    stage.addChild(layer);
    auto a = listener("a", *layer);
    auto b = listener("b", stage);
    EXPECT_EQ(frame(), (Names{"a", "b"}));
    const auto before = EventDispatcher::frameChangeCount();
    const ListenerId extra =
        a->addEventListener(Event::ENTER_FRAME, [this](Event&) { heard.push_back("a2"); });
    EXPECT_EQ(EventDispatcher::frameChangeCount(), before);
    EXPECT_EQ(frame(), (Names{"a", "a2", "b"}));
    a->removeEventListener(Event::ENTER_FRAME, extra);
    EXPECT_EQ(EventDispatcher::frameChangeCount(), before);
    EXPECT_EQ(frame(), (Names{"a", "b"}));
    // The last listener leaving does change who hears, whichever way it goes.
    a->removeEventListeners(Event::ENTER_FRAME);
    EXPECT_NE(EventDispatcher::frameChangeCount(), before);
    EXPECT_EQ(frame(), (Names{"b"}));
    const auto quiet = EventDispatcher::frameChangeCount();
    a->removeEventListeners(Event::ENTER_FRAME);  // nothing left to take away
    EXPECT_EQ(EventDispatcher::frameChangeCount(), quiet);
    const ListenerId back =
        a->addEventListener(Event::ENTER_FRAME, [this](Event&) { heard.push_back("a3"); });
    EXPECT_EQ(frame(), (Names{"a3", "b"}));
    b->addEventListener(Event::ENTER_FRAME, [this](Event&) { heard.push_back("b2"); });
    a->removeEventListener(Event::ENTER_FRAME, back);
    EXPECT_EQ(frame(), (Names{"b", "b2"}));
}

}  // namespace
