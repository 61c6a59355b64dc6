#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/GameServicesClient.h"

namespace eng {

// A game-services client whose work is done by a platform bridge in another language (on
// Android, GameServicesBridge.java reached through JNI). Each request of the interface becomes
// one BridgeRequest handed to send(); the bridge answers, later and from any thread, with
// BridgeAnswers carrying the request's id, which answer() queues. The events reach the
// listeners at the next pump(), on the game thread, never inside a request or on the bridge's
// thread.
//
// What a request carries (the rest is empty or 0):
//   initialise         text = client id, number = 1 if saved games are wanted
//   signIn             -
//   showLeaderboard    text = leaderboard id
//   submitScore        text = leaderboard id, number = score
//   showAchievements   -
//   unlockAchievement  text = achievement id
//   loadSavedGames     -
//   createSavedGame    text = unique name
//   saveSavedGame      text = unique name, text2 = description, number = revision, data
//   openSavedGame      text = unique name
//   resolveConflict    text = conflict id, text2 = description, number = revision, data
// An answer names its event (serviceEventName: "initialised", "signInSuccess", "saveSuccess"
// ...), with the event's text and conflict id, and the saved games it lists. "initialised"
// answers number = 1 when the player is signed in already; "saveSuccess" carries the stored
// copy, whose revision the saved handle takes.
struct BridgeRequest {
    std::uint64_t id = 0;
    std::string operation{};
    std::string text{}, text2{};
    std::int64_t number = 0;
    std::vector<std::uint8_t> data{};
};

struct BridgeAnswer {
    std::uint64_t requestId = 0;
    std::string type;
    std::string text;
    std::string conflictId;
    std::int64_t number = 0;
    std::vector<SavedGame> games;
};

class BridgedServices : public GameServicesClient {
  public:
    struct Bridge {
        // Hands a request over; false when the bridge cannot be reached (the request then
        // fails with its error event).
        std::function<bool(const BridgeRequest&)> send;
        // The platform has the services at all (asked at once, not an event).
        std::function<bool()> available;
    };
    explicit BridgedServices(Bridge bridge);

    bool isSupported() const override;
    bool isServiceSupported(const std::string& kind) const override;
    void initialise(const ServiceDescription& description) override;
    bool isSignedIn() const override { return signedIn_; }
    void signIn() override;
    void showLeaderboard(const std::string& leaderboardId) override;
    void submitScore(const std::string& leaderboardId, std::int64_t score) override;
    void showAchievements() override;
    void unlockAchievement(const std::string& achievementId) override;
    bool savedGamesSupported() const override { return initialised_ && savedGames_; }
    void loadSavedGames() override;
    void createSavedGame(const std::string& name) override;
    void saveSavedGame(const SavedGamePtr& game) override;
    void openSavedGame(const SavedGamePtr& game) override;
    void resolveConflict(const std::string& conflictId, const SavedGamePtr& game) override;

    // Any thread: an answer of the bridge, handed to the listeners at the next pump.
    void answer(BridgeAnswer a);

    // The event type for an answer's name; false for a name the interface does not have.
    static bool eventType(const std::string& name, ServiceEvent::Type& out);

  private:
    // Sends a request; if the bridge cannot take it, the failure event (if any) is queued.
    std::uint64_t send(BridgeRequest r, std::optional<ServiceEvent::Type> failure);
    void deliver(const BridgeAnswer& a);
    Bridge bridge_;
    std::uint64_t nextId_ = 1;
    bool initialised_ = false, savedGames_ = false, signedIn_ = false;
    bool wantSavedGames_ = false;
    // Saves under way (game thread only): the handle whose revision a success updates.
    std::map<std::uint64_t, SavedGamePtr> saving_;
};

}  // namespace eng
