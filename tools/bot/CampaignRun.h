#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Plays the whole campaign from a fresh install through the game's own screens: the title, the
// story screens, the map, every mission (won by the reference player), the result screen, on to
// the ending. Then starts the game a second time on the same save and looks at the map.
class CampaignRun {
  public:
    struct Setup {
        std::uint64_t seed = 1;
        std::string assetsDir;
        std::string levelsDir;
        std::string prefDir;   // the save's folder; must hold no save yet
        std::string shotsDir;  // non-empty: a picture of every screen met, once each
        int triesPerMission = 3;
    };
    struct Mission {
        int mission = 0;
        int score = 0, best = 0, total = 0;
        int tries = 0;
        bool won = false;
    };
    struct Result {
        std::vector<Mission> missions;
        bool endingShown = false;
        std::vector<std::string> screensMet;      // in the order first met
        std::vector<std::string> serviceCalls;    // as the result screen made them
        std::string record;                       // the saved record at the end (JSON)
        bool secondStartShowsAllComplete = false;
        std::string error;                        // empty when the campaign was played through
    };
    static Result play(const Setup& s);
    // One line per mission: "mission N: score S, best B, total T".
    static std::string line(const Mission& m);
};
