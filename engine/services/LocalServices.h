#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/services/GameServicesClient.h"

namespace eng {

// The desktop's game services. The "cloud" is a folder: one file per saved game (its unique
// name, description, revision and data), the best score of each leaderboard and the unlocked
// achievements, each written atomically. Sign-in succeeds (unless told otherwise); every answer
// arrives after a short delay. Showing the leaderboard or the achievements draws a panel of its
// own over the game, closed by a tap.
class LocalServices : public GameServicesClient {
  public:
    // Every word the panels show. An achievement title or the leaderboard title left empty here
    // keeps the one of the options.
    struct PanelTexts {
        std::string achievements = "Achievements";
        std::string leaderboard = "Leaderboard";
        std::string locked = "Locked";
        std::string unlocked = "Unlocked";
        std::string you = "You";
        std::string noScore = "no score yet";
        std::string close = "tap to close";
        std::string leaderboardTitle;
        std::vector<std::string> achievementTitles;  // in the order of the options' achievements
    };
    struct Options {
        std::string folder;  // the cloud folder; created when needed
        std::int64_t delayMs = 250;
        bool signInSucceeds = true;
        // Where the panels go (the top of the display tree) and their size in design pixels.
        std::function<DisplayObjectContainer*()> overlayParent;
        std::function<std::pair<double, double>()> overlaySize;
        std::string fontName = "FONT";
        // Titles shown for achievement identifiers (an identifier without one shows itself).
        std::vector<std::pair<std::string, std::string>> achievements;  // id, title
        std::string leaderboardTitle = "Total score";
        // The words of the panels, asked for each time a panel is drawn, so a panel follows the
        // language the game has at that moment. Without it the panels are in English.
        std::function<PanelTexts()> texts;
    };
    explicit LocalServices(Options o);
    ~LocalServices() override;

    bool isSupported() const override { return true; }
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

    // What the folder holds (read fresh from the files).
    std::optional<std::int64_t> bestScore(const std::string& leaderboardId) const;
    std::vector<std::string> unlockedAchievements() const;
    std::vector<SavedGamePtr> savedGames() const;  // newest revision first
    // The panel shown, if any ("leaderboard", "achievements" or "").
    std::string panelShown() const;
    const std::string& folder() const { return o_.folder; }

    // A saved game's file name for a unique name (only letters, digits, '-' and '_' are kept
    // as they are; anything else is written as hex, so no name reaches outside the folder).
    static std::string fileNameFor(const std::string& uniqueName);

  private:
    std::optional<SavedGame> readSaved(const std::string& uniqueName) const;
    bool writeSaved(const SavedGame& g, std::string& error);
    struct Row {
        std::string left, right;
        bool dim = false;  // a locked achievement
    };
    PanelTexts panelTexts() const;
    void showPanel(const std::string& kind, const std::string& title, const std::vector<Row>& rows,
                   const std::string& closeHint);
    void closePanel();
    Options o_;
    bool initialised_ = false, savedGames_ = false, signedIn_ = false;
    std::shared_ptr<Sprite> panel_;
    std::string panelKind_;
    // Conflicts waiting for resolution: id -> the unique name they are about.
    std::map<std::string, std::string> conflicts_;
    int nextConflict_ = 1;
};

}  // namespace eng
