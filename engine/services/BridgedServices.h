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
//
// An answer is taken only for a request that waits for it, and only if it is one the request
// can have: an unknown id, an event the request does not answer, a copy whose bytes are
// missing, or a conflict without an id or without both copies is logged and refused. Where the
// request has an error event, the refusal is answered with it, so that nothing waits for ever.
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
    // Some copy came without its bytes (a null array over JNI), as opposed to an empty one.
    bool dataMissing = false;
};

class BridgedServices : public GameServicesClient {
    using T = ServiceEvent::Type;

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
    // Play games services sign the player in on their own while they start; the answer to
    // initialise says whether that worked.
    bool signsInAtStart() const override { return true; }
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
    // Requests sent that may still be answered (game thread).
    std::size_t waiting() const { return waiting_.size(); }

    // The event type for an answer's name; false for a name the interface does not have.
    static bool eventType(const std::string& name, ServiceEvent::Type& out);

  private:
    // Sends a request; if the bridge cannot take it, the failure event (if any) is queued.
    std::uint64_t send(BridgeRequest r, std::optional<ServiceEvent::Type> failure);
    void deliver(const BridgeAnswer& a);
    // Why an answer cannot be taken for its request; empty when it can.
    static std::string refusal(const std::string& operation, T type, const BridgeAnswer& a);
    Bridge bridge_;
    std::uint64_t nextId_ = 1;
    bool initialised_ = false, savedGames_ = false, signedIn_ = false;
    bool wantSavedGames_ = false;
    // The requests that wait for an answer (game thread only), with the handle whose revision
    // a save's success updates.
    struct Waiting {
        std::string operation;
        SavedGamePtr saving;
    };
    std::map<std::uint64_t, Waiting> waiting_;
};

}  // namespace eng
