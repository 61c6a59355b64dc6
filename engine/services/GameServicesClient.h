#pragma once
#include <functional>
#include <string>

namespace eng {

// The online game-services client (sign-in, leaderboard, achievements, saved games) as the
// platform offers it. Every request answers through the listener with an event name and a
// payload, on the game thread. This wave ships the "not supported" client; the local and the
// scripted clients follow with the services screens.
class GameServicesClient {
public:
    struct Event {
        std::string type;     // e.g. "notSupported", "signInSuccess", "signInError"
        std::string payload;  // message or data
    };
    using Listener = std::function<void(const Event&)>;
    virtual ~GameServicesClient() = default;
    virtual bool isSupported() const = 0;
    virtual void setListener(Listener l) = 0;
    virtual void init() = 0;  // reports at least once
};

// The desktop default: not supported, and it says so at once.
class NotSupportedServices : public GameServicesClient {
public:
    bool isSupported() const override { return false; }
    void setListener(Listener l) override { listener_ = std::move(l); }
    void init() override {
        if (listener_) listener_({"notSupported", "game services are not supported here"});
    }

private:
    Listener listener_;
};

// Screen views sent under a tracking identifier.
class AnalyticsTracker {
public:
    virtual ~AnalyticsTracker() = default;
    virtual bool isSupported() const = 0;
    virtual void init(const std::string& trackingId) = 0;
    virtual void trackScreenView(const std::string& screen) = 0;
};

class NotSupportedAnalytics : public AnalyticsTracker {
public:
    bool isSupported() const override { return false; }
    void init(const std::string&) override {}
    void trackScreenView(const std::string&) override {}
};

}  // namespace eng
