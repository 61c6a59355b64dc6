#pragma once
#include <cstddef>
#include <cstdint>

namespace eng {

class Juggler;
class Tween;

class IAnimatable {
public:
    virtual ~IAnimatable() = default;
    virtual void advanceTime(double seconds) = 0;

    // What advanceAfterRest answers for an entry whose steps change nothing until it is told
    // otherwise.
    static constexpr std::uint32_t kRestUntilTold = 0xffffffffu;

protected:
    // Set by a tween for itself, so that a juggler tells tweens from other entries without a cast.
    Tween* asTween_ = nullptr;
    // Set by an entry that answers advanceAfterRest: a juggler may then leave it out of its walk for
    // the steps it would spend doing nothing but counting its own time (a clip between two frame
    // changes), or until it is told otherwise (a paused clip, or one that ended on its last frame).
    bool canRest_ = false;
    // For an entry that can rest, called by a juggler instead of advanceTime: spends the time of
    // `missed` steps of `seconds` each that the juggler left it out of, as those steps would have,
    // takes this step, and answers how many of the next steps of the same length would change
    // nothing but the time it has spent (0 if the next one may change more; at most `most`), or
    // kRestUntilTold if no step changes anything until it is told otherwise.
    virtual std::uint32_t advanceAfterRest(double seconds, std::uint64_t missed,
                                           std::uint32_t most) {
        (void)missed;
        (void)most;
        advanceTime(seconds);
        return 0;
    }
    // Spends the time of `steps` steps of `seconds` each that a juggler left it out of, exactly
    // as those steps would have spent it.
    virtual void catchUp(std::uint64_t steps, double seconds) {
        (void)steps;
        (void)seconds;
    }
    // Called by the entry before anything from outside changes what its steps would do (or
    // reads the time they would have spent): a juggler it rests on spends the missed steps'
    // time first and takes it back into its walk.
    void wake() {
        if (restingOn_) wakeOnJuggler();
    }

private:
    friend class Juggler;
    void wakeOnJuggler();
    // How many jugglers hold this entry now: one that none holds is not looked for on adding.
    std::uint32_t jugglers_ = 0;
    // Where a juggler last saw this entry: a place at or past the one it holds now (entries only
    // move toward the front of a juggler's list). Only a hint: the search covers the whole list.
    std::size_t jugglerSlot_ = 0;
    // The juggler that leaves this entry out of its walk now, if any.
    Juggler* restingOn_ = nullptr;
};

}  // namespace eng
