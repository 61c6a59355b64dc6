#pragma once
#include <vector>

#include "engine/display/DisplayObject.h"

namespace eng {

class DisplayObjectContainer : public DisplayObject {
public:
    ~DisplayObjectContainer() override;

    // Adding a child that has another parent moves it. Dispatches ADDED (and ADDED_TO_STAGE to
    // the whole subtree when this container is on the stage).
    void addChild(const DisplayObjectPtr& child);
    void addChildAt(const DisplayObjectPtr& child, int index);
    void removeChild(DisplayObject* child, bool dispose = false);
    DisplayObjectPtr removeChildAt(int index, bool dispose = false);
    void removeChildren(bool dispose = false);
    int numChildren() const {
        closeUp();
        return static_cast<int>(children_.size());
    }
    DisplayObject* getChildAt(int index) const;
    DisplayObjectPtr childPtr(int index) const;
    DisplayObject* getChildByName(const std::string& name) const;
    int getChildIndex(const DisplayObject* child) const;  // -1 if not a child
    void setChildIndex(DisplayObject* child, int index);
    bool contains(const DisplayObject* obj) const;  // obj is this or a descendant
    const std::vector<DisplayObjectPtr>& children() const {
        closeUp();
        return children_;
    }
    DisplayObjectContainer* asContainer() override { return this; }

    Rect getBounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(Point local) override;  // children top-down
    void render(RenderSupport& support, double parentAlpha) override;
    void dispose() override;  // disposes the children too

    // Dispatches the event to this object and every descendant that listens for it. The set of
    // receivers is fixed before the first listener runs.
    void broadcastEvent(Event& e);

private:
    // A child that leaves empties its slot instead of moving every later child down one place:
    // effects and shots come and go by the dozen each frame in a big battle. The slots are closed
    // up before anything reads the list by position, and when they pass half the list.
    mutable std::vector<DisplayObjectPtr> children_;
    mutable std::size_t holes_ = 0;
    void closeUp() const {
        if (holes_) closeUpSlots();
    }
    void closeUpSlots() const;
    // The child's slot in children_ as it stands now (holes included), or -1.
    std::ptrdiff_t slotOf(const DisplayObject* child) const;
    void insertChild(const DisplayObjectPtr& child, int index, bool append);
    DisplayObjectPtr removeSlot(std::size_t slot, bool dispose);
    // The enter-frame receivers of the last broadcast, valid while nothing has changed since.
    std::vector<std::weak_ptr<DisplayObject>> frameReceivers_;
    std::uint64_t frameReceiversAt_ = 0;
    bool frameReceiversValid_ = false;
};

// The common container, named as in the classic Flash-style frameworks.
using Sprite = DisplayObjectContainer;
using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace eng
