#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace eng {

// A saved game as the game-services client hands it over: a data buffer of bytes (cleared,
// written, read back as text, with a read position), a description and a unique name.
struct SavedGame {
    std::string uniqueName;
    std::string description;
    std::vector<std::uint8_t> data;
    std::size_t position = 0;  // read position in data
    // The client's own version stamp of the copy this handle came from (conflict detection).
    std::int64_t revision = 0;

    void clear() {
        data.clear();
        position = 0;
    }
    void writeText(const std::string& utf8) { data.insert(data.end(), utf8.begin(), utf8.end()); }
    std::string text() const { return std::string(data.begin(), data.end()); }
    std::size_t length() const { return data.size(); }
};
using SavedGamePtr = std::shared_ptr<SavedGame>;

// What the game asks the service to start with.
struct ServiceDescription {
    static constexpr const char* kGooglePlay = "GooglePlayGameServices";
    std::string kind = kGooglePlay;
    std::string clientId;
    bool option1 = true, option2 = true;  // the client defines their meaning
    bool savedGames = true;
    std::string environment = "production";
};

// The events of the client. Each carries what its kind needs: a list of saved games (load,
// create, open, conflict), a text (errors), a conflict identifier.
struct ServiceEvent {
    enum class Type {
        Initialised,
        SignInSuccess,
        SignInFailed,
        LoadSuccess,
        LoadError,
        CreateSuccess,
        CreateError,
        SaveSuccess,
        SaveError,
        OpenSuccess,
        OpenError,
        OpenFailed,
        NotFound,
        Conflict,
    };
    Type type;
    std::vector<SavedGamePtr> savedGames;
    std::string data;
    std::string conflictId;
};
const char* serviceEventName(ServiceEvent::Type t);

// The platform's game-services client. Requests return at once; every result arrives later as an
// event, delivered by pump() between frames (never inside the request). Listeners are added per
// event type and removed by the token they were given. post() may be called from any thread (a
// platform bridge answering from its own thread); pump() runs on the game thread only.
class GameServicesClient {
  public:
    using Listener = std::function<void(const ServiceEvent&)>;
    using ListenerId = std::uint64_t;
    virtual ~GameServicesClient() = default;

    virtual bool isSupported() const = 0;
    virtual bool isServiceSupported(const std::string& kind) const = 0;
    virtual void initialise(const ServiceDescription& description) = 0;  // -> Initialised

    virtual bool isSignedIn() const = 0;
    virtual void signIn() = 0;  // -> SignInSuccess or SignInFailed
    // The platform signs the player in on its own while the service starts, and its
    // Initialised event says whether that worked: a signIn() is then a prompt the player asked
    // for, never one to show at every start.
    virtual bool signsInAtStart() const { return false; }

    virtual void showLeaderboard(const std::string& leaderboardId) = 0;
    virtual void submitScore(const std::string& leaderboardId, std::int64_t score) = 0;
    virtual void showAchievements() = 0;
    virtual void unlockAchievement(const std::string& achievementId) = 0;

    virtual bool savedGamesSupported() const = 0;
    virtual void loadSavedGames() = 0;                          // -> LoadSuccess / LoadError
    virtual void createSavedGame(const std::string& name) = 0;  // -> CreateSuccess / CreateError
    virtual void saveSavedGame(
        const SavedGamePtr& game) = 0;  // -> SaveSuccess / SaveError / Conflict
    virtual void openSavedGame(
        const SavedGamePtr& game) = 0;  // -> OpenSuccess / OpenError / OpenFailed / NotFound
    virtual void resolveConflict(const std::string& conflictId, const SavedGamePtr& game) = 0;

    ListenerId addListener(ServiceEvent::Type type, Listener fn);
    void removeListener(ListenerId id);
    std::size_t listenerCount() const { return listeners_.size(); }

    // Delivers the events that are due by nowMs, in the order they fell due. Work posted while
    // delivering waits for the next call.
    virtual void pump(std::int64_t nowMs);
    // Events queued and not yet delivered.
    std::size_t pending() const;

  protected:
    // Runs fn on the game thread at the first pump at least delayMs after the last pump's time.
    void post(std::function<void()> fn, std::int64_t delayMs = 0);
    void postEvent(ServiceEvent e, std::int64_t delayMs = 0);
    void emit(const ServiceEvent& e);
    std::int64_t lastPump() const { return now_; }

  private:
    struct Due {
        std::int64_t at;
        std::uint64_t seq;
        std::function<void()> fn;
    };
    mutable std::mutex queueMutex_;
    std::vector<Due> queue_;
    std::uint64_t seq_ = 0;
    std::int64_t now_ = 0;
    struct Entry {
        ServiceEvent::Type type;
        Listener fn;
    };
    std::map<ListenerId, Entry> listeners_;  // snapshot taken per delivery
    ListenerId nextListener_ = 1;
};

// The client of a platform without game services: nothing is supported, and saved-game requests
// answer with their error events.
class NotSupportedServices : public GameServicesClient {
  public:
    bool isSupported() const override { return false; }
    bool isServiceSupported(const std::string&) const override { return false; }
    void initialise(const ServiceDescription&) override {}
    bool isSignedIn() const override { return false; }
    void signIn() override {
        postEvent({ServiceEvent::Type::SignInFailed, {}, "not supported", ""});
    }
    void showLeaderboard(const std::string&) override {}
    void submitScore(const std::string&, std::int64_t) override {}
    void showAchievements() override {}
    void unlockAchievement(const std::string&) override {}
    bool savedGamesSupported() const override { return false; }
    void loadSavedGames() override {
        postEvent({ServiceEvent::Type::LoadError, {}, "not supported", ""});
    }
    void createSavedGame(const std::string&) override {
        postEvent({ServiceEvent::Type::CreateError, {}, "not supported", ""});
    }
    void saveSavedGame(const SavedGamePtr&) override {
        postEvent({ServiceEvent::Type::SaveError, {}, "not supported", ""});
    }
    void openSavedGame(const SavedGamePtr&) override {
        postEvent({ServiceEvent::Type::OpenError, {}, "not supported", ""});
    }
    void resolveConflict(const std::string&, const SavedGamePtr&) override {}
};

// The analytics tracker: screen views sent under a tracking identifier.
class AnalyticsTracker {
  public:
    virtual ~AnalyticsTracker() = default;
    virtual bool isSupported() const = 0;
    // The tracker for an identifier; it is the default tracker from then on.
    virtual void getTracker(const std::string& trackingId) = 0;
    // The default tracker.
    virtual void setScreenName(const std::string& name) = 0;
    virtual void sendScreenView() = 0;
};

class NotSupportedAnalytics : public AnalyticsTracker {
  public:
    bool isSupported() const override { return false; }
    void getTracker(const std::string&) override {}
    void setScreenName(const std::string&) override {}
    void sendScreenView() override {}
};

// A desktop tracker that sends nothing and writes each hit to the debug log instead.
class LoggingAnalytics : public AnalyticsTracker {
  public:
    bool isSupported() const override { return true; }
    void getTracker(const std::string& trackingId) override;
    void setScreenName(const std::string& name) override { screen_ = name; }
    void sendScreenView() override;

  private:
    std::string trackingId_, screen_;
};

}  // namespace eng
