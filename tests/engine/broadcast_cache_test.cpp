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

}  // namespace
