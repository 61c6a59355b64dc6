#pragma once
#include <memory>
#include <string>

namespace eng {
class GameServicesClient;
}

// The online game services: sign-in at start-up, leaderboard, achievements and the cloud copy
// of the progress. Every outcome of the start reports "loded_services" to Main.
class MyServices {
  public:
    explicit MyServices(std::shared_ptr<eng::GameServicesClient> client);
    std::string _leaderboardId;
    std::string googlePlayClientID;
    bool _MyServicesAvaliable = false;

    void init();
    bool isSignedIn() const { return false; }
    void displayLeaderboard() {}
    void displayAchievementsUI() {}
    void submitScore(int) {}
    void unlockAchievement(int) {}
    void trySaveGame() {}

  private:
    void report();
    std::shared_ptr<eng::GameServicesClient> client_;
};
