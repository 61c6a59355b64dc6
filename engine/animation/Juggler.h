#pragma once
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
// they are a quarter of the list; entries added during the walk are first advanced on the next call.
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
    // Tweens reach their juggler through this token, which dies with the juggler.
    std::shared_ptr<Juggler*> self_ = std::make_shared<Juggler*>(this);
};

using JugglerPtr = std::shared_ptr<Juggler>;

}  // namespace eng
