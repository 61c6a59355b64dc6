#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "core/IGameObject.h"

// An ordered list of game objects. The list holds its members (shared_ptr); an object takes
// itself out in free().
class ObjectController {
public:
    std::vector<std::shared_ptr<IGameObject>> objects;

    void add(std::shared_ptr<IGameObject> obj);  // appends
    void remove(const IGameObject* obj);         // its entry; nothing if absent
    // Frees the element at index 0 until the list is empty.
    void clear();
    // Walks from the last index down to 0, updating the element now at each index. Members may
    // free themselves or others and add new ones (appended, first updated next frame).
    void update();
    int length() const { return static_cast<int>(objects.size() - holes_); }
    // Lets a member that frees itself during its own update leave an empty slot, closed up when
    // the walk ends, instead of moving every member already updated: for the lists that many
    // members leave each frame (shots, effects) and that nothing else reads during their walk,
    // as `objects` holds empty slots then.
    void leaveSlotsOnSelfRemoval(bool on) { holesAllowed_ = on; }
    // A number that any add or removal (or closing up) of this list changes, and that no other
    // list ever holds: what was read of its members in order is still right while it reads the
    // same. `objects` written directly is not seen.
    std::uint64_t changes() const { return changes_; }

private:
    // The walk takes no share of each member for its turn. A member that leaves the list (by
    // remove or clear) during its own update is kept alive here until that update returns; any
    // other member that leaves dies at once, as before.
    struct Walk {
        const IGameObject* running = nullptr;
        std::shared_ptr<IGameObject> kept;
        Walk* outer = nullptr;  // an update of this list run from inside a member's update
    };
    Walk* walk_ = nullptr;
    bool holesAllowed_ = false;
    static inline std::uint64_t lastChange_ = 0;
    std::uint64_t changes_ = ++lastChange_;
    void changed() { changes_ = ++lastChange_; }
    std::size_t holes_ = 0;  // empty slots, all past the walk's place
    void closeUp();
    void drop(std::vector<std::shared_ptr<IGameObject>>::iterator it);
};
