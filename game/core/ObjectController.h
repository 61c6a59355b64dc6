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
    // Frees the element at index 0 until `objects` is empty, then those left out (below).
    void clear();
    // Walks from the last index down to 0, updating the element now at each index. Members may
    // free themselves or others and add new ones (appended, first updated next frame).
    void update();
    int length() const {
        return static_cast<int>(objects.size() - holes_ + waiting_.size() - freeWaiting_.size());
    }
    // Lets a member that frees itself during its own update leave an empty slot, closed up when
    // the walk ends, instead of moving every member already updated: for the lists that many
    // members leave each frame (shots, effects) and that nothing else reads during their walk,
    // as `objects` holds empty slots then.
    void leaveSlotsOnSelfRemoval(bool on) { holesAllowed_ = on; }
    // A number that any add or removal (or closing up) of this list changes, and that no other
    // list ever holds: what was read of its members in order is still right while it reads the
    // same. `objects` written directly is not seen.
    std::uint64_t changes() const { return changes_; }
    // A member with nothing to do at its turns until something wakes it (an effect waiting for
    // its clip's last frame) is kept apart from `objects`, so that no walk reads it; it still
    // counts in length() and leaves by remove() and clear() as the others do. Only a member
    // in one list, once, is left out. wake() appends it to `objects` again: its first turn is
    // in the next walk that starts (the one of this frame, for an effect woken by the clock).
    void leaveOut(const IGameObject* obj);
    void wake(const IGameObject* obj);
    // The same until a time of the game's clock (a piece of debris lying still until it sinks):
    // wakeDue wakes, in the order of their times, those left out until a time before `now`.
    void leaveOutUntil(const IGameObject* obj, int time);
    void wakeDue(int now);
    // A member, left out or not.
    bool contains(const IGameObject* obj) const;
    // Every member: those in `objects` in their order, then those left out.
    std::vector<std::shared_ptr<IGameObject>> members() const;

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
    // The members left out; their empty places are listed for reuse, so that none of them is
    // read when another comes or goes.
    std::vector<std::shared_ptr<IGameObject>> waiting_;
    std::vector<std::size_t> freeWaiting_;
    // The times of those left out until one, soonest first (a heap). An entry of a member that
    // has left or was woken since is passed over: its place no longer holds it (a place taken
    // by another member at the same address only wakes that one early, which costs it a turn).
    struct Due {
        int time;
        std::size_t slot;
        const IGameObject* obj;  // compared, never read
        bool operator>(const Due& o) const { return time > o.time; }
    };
    std::vector<Due> due_;
    bool waitsHere(const IGameObject* obj) const {
        return obj->listWaiting_ && obj->listSlot_ < waiting_.size() &&
               waiting_[obj->listSlot_].get() == obj;
    }
    std::shared_ptr<IGameObject> takeWaiting(const IGameObject* obj);
    std::size_t find(const IGameObject* obj) const;  // its first entry, or objects.size()
    void closeUp();
    void drop(std::vector<std::shared_ptr<IGameObject>>::iterator it);
};
