#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battlefield/LevelRecord.h"
#include "engine/display/Image.h"

// Runs one mission's battlefield: streams the level's columns, keeps the mission clock, the
// income, the front lines and the camera target, and decides the outcome.
class LevelManager {
  public:
    LevelRecord _myData;
    int row = 0, col = 0, max_row = 0, visible_row = 0, posY = 0;
    int draw_point = -36;
    int loop = 0;
    double arrowStep = 0;
    int _t = 0;
    int _timer = 0;
    int _income = 0;
    bool _isMission = false;
    bool _isMove = false;
    bool _isTime = false;
    std::vector<std::shared_ptr<eng::Image>> _tiles1, _tiles2, _tiles3;  // null = empty cell

    // Mission N's record as the game plays it: the loose file in a desktop development build,
    // otherwise the packed one. Null when it does not read; `source` names what was read and
    // `fault` says why it was refused.
    static std::optional<LevelRecord> missionRecord(int mission, std::string& source,
                                                    std::string& fault);

    // The last level error (file, key, fault) when a record was refused; empty otherwise.
    std::string lastError;
    bool loaded = false;  // the level was read and built

    void init_level();
    void update();
    void free_level();
    void create_row(int n);

  private:
    void buildStart();  // the first screen of columns, the HUD aids, clock and money
};
