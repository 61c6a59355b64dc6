#pragma once
#include <string>
#include <vector>

// Safe reads and writes of the saved record's slots. The stored arrays may be shorter than the
// slots the screens use (the loader pads them, but a cloud copy or a test may not); a slot
// outside its array reads as its default and is never written, with one log line.
class Progress {
  public:
    static constexpr int kMissions = 20;  // missions with a level: 0 to 19

    // Mission state of mission number m (0 locked, 1 open, 2 complete).
    static int level(int m);
    static void setLevel(int m, int state);
    // Best score of mission number m.
    static int best(int m);
    static void setBest(int m, int score);
    // A slot of settings (defaults 8, 6, 1, 0, 0, 0, 0).
    static int setting(int slot);
    static void setSetting(int slot, int value);
    // The language slot as the texts use it: 1 English, 2 Russian, 0 for anything else.
    static int language();

    // Sum of every best score.
    static int total();
    // Missions complete among all slots of levels.
    static int completeCount();
    // Missions complete among the ten of one episode.
    static int completeInEpisode(int episode);
    // All twenty missions with a level are complete.
    static bool campaignComplete();

  private:
    static int get(const std::vector<int>& v, int i, int fallback, const char* what);
    static void put(std::vector<int>& v, int i, int value, const char* what);
};
