#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/services/GameServicesClient.h"

// A game-services client for tests that answers as it is told: each request can succeed, fail
// in each of the ways the real service fails, or never answer, after a chosen delay. Its
// "cloud" is a list of saved games in memory. It records what it was asked.
class ScriptedServices : public eng::GameServicesClient {
  public:
    enum class Answer { Success, Error, Failed, NotFound, Conflict, Never };

    // What it supports.
    bool supported = true;
    bool googlePlay = true;
    bool savedGames = true;
    bool signedIn = false;  // the player's sign-in state (before and after sign-in)
    // Signs in on its own at start, as Play games services do (signIn() is then a prompt).
    bool signsInOnItsOwn = false;

    // How it answers.
    std::int64_t delayMs = 100;
    bool initialiseAnswers = true;
    int initialiseAnswersCount = 1;  // the initialised event this many times
    Answer signInAnswer = Answer::Success;
    Answer loadAnswer = Answer::Success;
    Answer createAnswer = Answer::Success;
    Answer saveAnswer = Answer::Success;  // Conflict: a conflict event instead of the answer
    Answer openAnswer = Answer::Success;  // Error, Failed, NotFound: those events
    std::string errorData = "scripted failure";
    // The conflict event's list: the cloud's copy first (true) or the game's own first.
    bool conflictCloudFirst = true;
    bool throwOnInitialise = false;  // initialise throws, as a broken platform layer might

    // A conflict the service finds on its own (another device's copy met this one's), reported
    // after delayMs whatever the game is waiting for; its list is the cloud's copies.
    void reportConflict(std::int64_t delayMs);

    // The cloud.
    std::vector<eng::SavedGamePtr> cloud;
    eng::SavedGamePtr addCloudGame(const std::string& uniqueName, const std::string& text);

    // What it was asked.
    std::vector<eng::ServiceDescription> initialised;
    int signIns = 0, loads = 0, opens = 0, leaderboardsShown = 0, achievementsShown = 0;
    std::vector<std::string> created;
    std::vector<std::string> unlocked;
    std::vector<std::pair<std::string, std::int64_t>> scores;
    std::vector<eng::SavedGame> saved;  // the handle's contents at each save request
    std::vector<std::pair<std::string, eng::SavedGame>> resolved;

    bool isSupported() const override { return supported; }
    bool isServiceSupported(const std::string& kind) const override;
    void initialise(const eng::ServiceDescription& d) override;
    bool isSignedIn() const override { return signedIn; }
    void signIn() override;
    bool signsInAtStart() const override { return signsInOnItsOwn; }
    void showLeaderboard(const std::string& id) override;
    void submitScore(const std::string& id, std::int64_t score) override;
    void showAchievements() override { ++achievementsShown; }
    void unlockAchievement(const std::string& id) override { unlocked.push_back(id); }
    bool savedGamesSupported() const override { return savedGames; }
    void loadSavedGames() override;
    void createSavedGame(const std::string& name) override;
    void saveSavedGame(const eng::SavedGamePtr& game) override;
    void openSavedGame(const eng::SavedGamePtr& game) override;
    void resolveConflict(const std::string& id, const eng::SavedGamePtr& game) override;

  private:
    void answer(Answer a, eng::ServiceEvent ok, eng::ServiceEvent::Type error,
                eng::ServiceEvent::Type failed = eng::ServiceEvent::Type::OpenFailed,
                eng::ServiceEvent::Type notFound = eng::ServiceEvent::Type::NotFound);
    int nextConflict_ = 1;
};
