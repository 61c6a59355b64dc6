#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/GameServicesClient.h"

// The online game services: sign-in at start-up, leaderboard, achievements and the cloud copy
// of the progress in the saved game "PLXSave". Where the platform signs in on its own at start
// (Play games services), a player it could not sign in is not prompted at every start: the
// map's leaderboard and achievements buttons sign in first, then show their screen. Every outcome of the start reports
// "loded_services" to Main. Nothing waits: each request is answered by the client's events.
class MyServices {
  public:
    explicit MyServices(std::shared_ptr<eng::GameServicesClient> client);
    ~MyServices();
    MyServices(const MyServices&) = delete;
    MyServices& operator=(const MyServices&) = delete;

    // From the deployment settings.
    std::string _leaderboardId;
    std::string googlePlayClientID;
    std::array<std::string, 5> achievementIds;

    bool _MyServicesAvaliable = false;
    const std::string _savedGameId = "PLXSave";
    eng::SavedGamePtr _savedGame;

    void init();
    void signIn();
    bool isSignedIn() const;
    void displayLeaderboard();
    void displayAchievementsUI();
    void submitScore(int score);
    void unlockAchievement(int n);
    void trySaveGame();
    void updateSavedGame();

    const std::shared_ptr<eng::GameServicesClient>& client() const { return client_; }
    bool savedGamesSupported() const;
    // A cloud save is under way (from the list request to its save answer).
    bool saving() const { return saving_; }

  private:
    using Type = eng::ServiceEvent::Type;
    void report();
    void onInitialised();
    void onConflict(const eng::ServiceEvent& e);
    void finishSave();
    enum class AfterSignIn { Nothing, Leaderboard, Achievements };
    void signInThen(AfterSignIn then);
    void runAfterSignIn();
    AfterSignIn afterSignIn_ = AfterSignIn::Nothing;
    // Listens for a set of events at once; the first of them to arrive removes them all.
    void await(std::vector<Type> types, std::function<void(const eng::ServiceEvent&)> fn);
    void stopAwaiting();
    std::shared_ptr<eng::GameServicesClient> client_;
    bool awaitingSave_ = false;  // what is awaited is the answer to a save
    std::vector<eng::GameServicesClient::ListenerId> lifeListeners_, awaiting_;
    bool started_ = false;
    bool saving_ = false, saveAgain_ = false;
};
