#pragma once
#include <array>
#include <string>

// Settings of a deployment: store page addresses and the online services' identifiers.
// The build carries a default; a deployment (or the desktop build, from a file) may replace any
// entry. Game code reads them from here and never spells them out itself.
struct DeploySettings {
    std::string rateUrl;         // the game's own store page (title screen, Rate)
    std::string moreGame1Url;    // more-games screen, first picture
    std::string moreGame2Url;    // more-games screen, second picture
    std::string leaderboardId;   // the total-score leaderboard
    std::array<std::string, 5> achievementIds;  // achievements 1 to 5
    std::string googlePlayClientID;             // OAuth client of the game services
    std::string trackingId;                     // analytics tracker

    // The settings the build carries.
    static const char* embeddedText();
    static DeploySettings defaults();
    // Reads a settings text over `base`: the keys present replace their entries, unknown keys
    // are ignored, a wrong type is an error. False (and `out` untouched) with the reason.
    static bool parse(const std::string& text, const DeploySettings& base, DeploySettings& out,
                      std::string& error);
    // Reads a settings file over the defaults; on any fault logs it and keeps the defaults.
    static DeploySettings load(const std::string& path);

    // The settings in force for this process (the defaults until `use` is called).
    static const DeploySettings& current();
    static void use(const DeploySettings& s);
};
