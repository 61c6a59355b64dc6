/*
 * Plays one mission in this process and reports how it went. The level file is checked against the
 * atlas before the game is booted, so a bad file ends as an error naming its faults. After that a
 * Harness starts the game and a loop alternates the BotPlayer's turns with single frames until the
 * game shows its "Complete" or "Fail" overlay, or a frame limit runs out. Game state is read
 * through the GV globals, which is why one process can hold one mission at a time.
 */
#include "MissionRun.h"

#include <cstdio>

#include "BotPlayer.h"
#include "LevelCheck.h"
#include "battlefield/LevelManager.h"
#include "core/GV.h"
#include "core/Game.h"
#include "enemies/EnBase.h"
#include "heroes/HeroBase.h"
#include "screens/ScreenManager.h"
#include "support/Harness.h"

namespace {
// The bot looks at the screen ten times a second.
constexpr int kFramesPerLook = 6;
constexpr int kFps = 60;
// A moment worth a picture: heroes and enemies trading fire on screen.
bool busy(long frame, int clock) {
    // Past two fifths of the clock any moment will do, so a quiet mission still gets its picture:
    // with a clock of 100 s that is after frame 2400, or 40 s.
    if (frame > clock * kFps * 2 / 5) return true;
    // The first 8 seconds never count as busy, whatever is on the field.
    if (frame < 8 * kFps) return false;
    int engaged = 0;
    for (const auto& list : GV::her_arr)
        for (const auto& u : list)
            if (u && !u->_isFree && u->_isAttack) ++engaged;
    // Needs three heroes attacking, and a total of three or more in what the bot sees.
    return engaged >= 3 && BotPlayer::look().total >= 3;
}

// Lists every hero in use but only the enemies left of the view's right edge: with the stage at
// -300 and scr_X at 760, an enemy at x 1060 or beyond is left out.
void trace(const BotPlayer& p) {
    std::string heroes;
    for (const auto& list : GV::her_arr)
        for (const auto& u : list)
            if (u && !u->_isFree) heroes += std::string(" ") + u->kindName() + ":" + std::to_string(u->_life);
    std::string enemies;
    if (GV::game)
        for (const auto& o : GV::game->enemies.objects)
            if (auto* e = dynamic_cast<EnBase*>(o.get()); e && e->x < -GV::game->_stage->x + GV::scr_X)
                enemies += std::string(" ") + e->kindName() + ":" + std::to_string(e->_life);
    std::fprintf(stderr, "t=%d mon=%d cam=%d row=%d bought=%d%s%s |%s |%s\n", GV::LM->_t,
                 GV::mon, GV::game ? static_cast<int>(GV::game->_stage->x) : 0, GV::LM->row,
                 p.unitsBought(), GV::_isFog ? " smoke" : "", GV::_isRush > 1 ? " adrenaline" : "",
                 heroes.c_str(), enemies.c_str());
}

}  // namespace

std::string MissionResult::line() const {
    char b[320];
    const char* what = outcome == Outcome::Won ? "won" : outcome == Outcome::Lost ? "lost" : "error";
    if (outcome == Outcome::Error) {
        // snprintf cuts a long error text to the buffer; the whole text stays in the error field.
        std::snprintf(b, sizeof b, "mission %d %s seed %llu: error: %s", mission,
                      strategyName(strategy), static_cast<unsigned long long>(seed), error.c_str());
        return b;
    }
    std::snprintf(b, sizeof b,
                  "mission %d %s seed %llu: %s, %d s left of %d (%d%%), score %d, %d units "
                  "bought, %d spent",
                  mission, strategyName(strategy), static_cast<unsigned long long>(seed), what,
                  secondsLeft, clock, static_cast<int>(clockLeftShare() * 100 + 0.5), score,
                  unitsBought, moneySpent);
    return b;
}

// Every return before the loop leaves the outcome at its starting value, Error, with the reason in
// the error field.
MissionResult MissionRun::play(const Setup& s) {
    MissionResult r;
    r.mission = s.mission;
    r.strategy = s.strategy;
    r.seed = s.seed;

    const std::string levels = s.levelsDir.empty() ? s.assetsDir + "/levels" : s.levelsDir;
    const std::string file = levels + "/level_" + std::to_string(s.mission) + ".json";
    LevelCheck check(s.assetsDir + "/atlas/art.xml");
    if (!check.atlasLoaded()) {
        r.error = check.atlasError();
        return r;
    }
    if (auto faults = check.checkFile(file); !faults.empty()) {
        // All the faults go into one text, parted by "; ", so that a designer sees them together.
        r.error = faults.front();
        for (std::size_t i = 1; i < faults.size(); ++i) r.error += "; " + faults[i];
        return r;
    }

    Harness::Options o;
    o.seed = s.seed;
    // Another screen than the design area's is a device's: the game widens its design area to
    // the screen's aspect as it does on a phone.
    o.screenW = s.screenW;
    o.screenH = s.screenH;
    // Only the exact design size counts as desktop; any other size is treated as a device.
    o.desktop = s.screenW == 760 && s.screenH == 500;
    o.assetsDir = s.assetsDir;
    o.levelsDir = levels;
    Harness h(o);
    // The globals are looked at only once the Harness exists, and everything below relies on both
    // being set.
    if (!GV::SM || !GV::LM) {
        r.error = "the game did not start";
        return r;
    }
    h.startMission(s.mission);
    if (!GV::LM->loaded) {
        r.error = GV::LM->lastError.empty() ? file + ": the level was not built" : GV::LM->lastError;
        return r;
    }
    r.clock = GV::LM->_myData.time;

    BotPlayer player(s.strategy, s.withheld);
    const int startMs = GV::real_time;
    // Far past any clock: a mission that neither ends nor starts its clock is a loss.
    const long maxFrames = static_cast<long>(r.clock + 120) * kFps;
    // From here on the mission has really been played, so running out of frames or meeting "Fail"
    // is a loss and no longer an error.
    r.outcome = MissionResult::Outcome::Lost;
    const std::string shotBase = s.shotsDir + "/mission_" + std::to_string(s.mission);
    bool startShot = false, battleShot = false;
    for (long f = 0; f < maxFrames; ++f) {
        // The first screen as the player sees it once the unit card is read.
        if (!s.shotsDir.empty() && !startShot && !BotPlayer::cardShown()) {
            h.screenshot(shotBase + "_start.png");
            startShot = true;
        }
        // The bot acts before the frame is stepped, so its taps are part of that frame.
        if (f % kFramesPerLook == 0) player.act(h);
        // Looks on frames 1, 7, 13 and so on, one frame after the bot's turn, which also keeps the
        // count in busy() from running every frame.
        if (!s.shotsDir.empty() && !battleShot && f % kFramesPerLook == 1 && busy(f, r.clock)) {
            h.screenshot(shotBase + "_battle.png");
            battleShot = true;
        }
        h.step();
        if (s.trace && f % kFps == 0) trace(player);
        const std::string overlay = GV::SM->overlayName();
        if (overlay == "Complete") {
            r.outcome = MissionResult::Outcome::Won;
            break;
        }
        if (overlay == "Fail") break;
    }
    r.secondsLeft = GV::LM->_t;
    // A loss keeps score 0 even with time left; a win with 37 s left scores 185.
    if (r.outcome == MissionResult::Outcome::Won) r.score = 5 * r.secondsLeft;
    r.unitsBought = player.unitsBought();
    r.moneySpent = player.moneySpent();
    r.strikesUsed = player.strikesUsed();
    r.bought = player.bought();
    r.struck = player.struck();
    r.playedSeconds = (GV::real_time - startMs) / 1000.0;
    return r;
}
