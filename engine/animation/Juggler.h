#pragma once
#include <array>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/animation/IAnimatable.h"
#include "engine/animation/Tween.h"

namespace eng {

class DisplayObject;

// Advances animatables (frame animations, tweens, delayed calls, other jugglers).
// Changes during advanceTime are safe: removed entries are nulled, and closed up after a walk once
// they are half of the list; entries added during the walk are first advanced on the next call.
// An entry that can rest (a clip) is left out of the walk while its steps would only count its
// time, and given the time of the steps it missed when it is next visited or told anything: what
// every entry does, and when, is the same as if each had been visited at every step.
class Juggler : public IAnimatable {
public:
    Juggler() = default;
    ~Juggler() override;
    Juggler(const Juggler&) = delete;
    Juggler& operator=(const Juggler&) = delete;

    void add(const std::shared_ptr<IAnimatable>& obj);  // adding twice does nothing
    void remove(const IAnimatable* obj);
    bool contains(const IAnimatable* obj) const;
    void removeTweens(const DisplayObject* target);      // every tween of that target
    bool containsTweens(const DisplayObject* target) const;
    void purge();                                       // remove everything
    std::size_t size() const;                           // live entries
    std::size_t slots() const { return objects_.size(); }  // live entries and empty slots
    std::size_t resting() const { return resting_; }  // entries the walk leaves out now

    // Shorthand: creates a tween, adds it, returns it for chaining.
    Tween& tween(const std::shared_ptr<DisplayObject>& target, double time,
                 Transition transition = Transition::Linear);
    // Calls fn once after `seconds` of this juggler's time.
    void delayCall(double seconds, std::function<void()> fn);

    // Pause every tween that exists now (later tweens run); resume every paused tween.
    void pauseAll();
    void resumeAll();

    double elapsedTime() const { return elapsed_; }
    void advanceTime(double seconds) override;

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t find(const IAnimatable* obj) const;  // its index, or kNone
    void compact();
    // Empties slot i. During a walk, the entry that is running now (at any depth of nested
    // walks) is kept alive until its advanceTime returns; any other dies at once.
    void drop(std::size_t i);
    // One level of a walk: the entry it is running, and that entry's share once it was removed.
    struct Walk {
        IAnimatable* running = nullptr;
        std::shared_ptr<IAnimatable> kept;
        Walk* outer = nullptr;
        std::size_t outerAt = 0;    // the place of the walk it runs within
        bool outerTimed = false;  // whether that walk spends time
    };
    Walk* walk_ = nullptr;
    std::vector<std::shared_ptr<IAnimatable>> objects_;
    double elapsed_ = 0;
    int advancing_ = 0;     // nesting depth of advanceTime
    std::size_t holes_ = 0;  // entries nulled since the last closing up
    // Tweens held, by their target: removing the tweens of an object that has none (most objects
    // that leave the battlefield) costs one look-up instead of a walk over every entry.
    std::unordered_map<const DisplayObject*, std::uint32_t> tweensByTarget_;
    void held(IAnimatable* obj);      // obj was just put into the list
    void released(IAnimatable* obj);  // obj was just taken out

    // Resting entries. A slot's bit is set while its entry is visited by the walk; a slot with an
    // entry and no bit rests: since the step it was last visited at, until the step it is due at
    // (or until told). Steps are walks that spent time; a walk of no time changes no resting
    // entry. One that is due is visited again at once, and owes the steps it missed until its
    // visit gives it their time (its owed bit).
    static constexpr std::uint64_t kUntilTold = ~std::uint64_t{0};
    static constexpr std::size_t kWheel = 64;  // a rest lasts fewer steps than this
    struct Rest {
        std::uint64_t since = 0, until = 0;
    };
    struct Alarm {
        std::size_t slot;
        std::uint64_t step;
    };
    std::vector<std::uint64_t> awake_, owed_;
    std::vector<Rest> rest_;  // by slot
    std::array<std::vector<Alarm>, kWheel> alarms_;  // by the step they ring at, modulo kWheel
    std::uint64_t steps_ = 0;
    double restSeconds_ = 0;  // the length of the steps every resting entry misses
    std::size_t resting_ = 0;
    std::size_t at_ = 0;     // the slot the innermost walk is at
    bool timed_ = false;     // whether that walk spends time
    bool noRest_ = false;    // a walk ran within a walk: no entry rests until the outer one ends
    bool awake(std::size_t i) const { return (awake_[i >> 6] >> (i & 63)) & 1; }
    void setAwake(std::size_t i) { awake_[i >> 6] |= std::uint64_t{1} << (i & 63); }
    void clearAwake(std::size_t i) { awake_[i >> 6] &= ~(std::uint64_t{1} << (i & 63)); }
    bool owed(std::size_t i) const { return (owed_[i >> 6] >> (i & 63)) & 1; }
    void setOwed(std::size_t i) { owed_[i >> 6] |= std::uint64_t{1} << (i & 63); }
    void clearOwed(std::size_t i) { owed_[i >> 6] &= ~(std::uint64_t{1} << (i & 63)); }
    // Whether the entry in slot i (which holds one) rests: out of the walk, or owing steps.
    bool restsAt(std::size_t i) const { return !awake(i) || owed(i); }
    std::size_t nextAwake(std::size_t from, std::size_t n) const;
    // Steps of time entry i has lived through now (during a walk, the slots ahead of it have not
    // had this step yet).
    std::uint64_t stepsDoneAt(std::size_t i) const {
        return timed_ && advancing_ && i > at_ ? steps_ - 1 : steps_;
    }
    void rest(std::size_t i, std::uint32_t steps);
    // Ends the rest of the entry in slot i, `done` steps having passed, and gives it their time.
    void endRest(std::size_t i, std::uint64_t done);
    void wakeAll(bool timedOnly);
    friend class IAnimatable;
    void takeBack(IAnimatable* obj);  // a resting entry was told something
    // Tweens reach their juggler through this token, which dies with the juggler.
    std::shared_ptr<Juggler*> self_ = std::make_shared<Juggler*>(this);
};

using JugglerPtr = std::shared_ptr<Juggler>;

}  // namespace eng
