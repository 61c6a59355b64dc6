/*
 * Plays the whole campaign through the game's own buttons, starting from an empty save folder. For
 * each mission in turn it finds its way to the map, starts the mission, lets the reference bot
 * fight and leaves the result board, retrying up to a set limit. The first mission that cannot be
 * reached or won ends the run with an error text. After a full set of wins it goes on to the map,
 * then starts the game again on the same save to check that the progress was kept.
 */
#include "CampaignRun.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "BotPlayer.h"
#include "core/GV.h"
#include "persistence/MySaveGame.h"
#include "screens/Progress.h"
#include "screens/ScrBase.h"
#include "screens/ScrComplete.h"
#include "screens/ScrMap.h"
#include "screens/ScreenManager.h"
#include "support/Harness.h"

namespace {
constexpr int kFps = 60;
// At 60 frames a second this makes ten looks a second.
constexpr int kFramesPerLook = 6;

// An overlay takes precedence over the screen beneath it, which is how "Complete" and "Fail" are
// noticed while a mission's screen is still there.
std::string shown() {
    if (!GV::SM) return "";
    if (!GV::SM->overlayName().empty()) return GV::SM->overlayName();
    return GV::SM->screenName();
}

// Steps until no fade runs (at most a few seconds).
void settle(Harness& h) {
    for (int i = 0; i < 5 * kFps && GV::SM && GV::SM->transitionRunning(); ++i) h.step();
}

// Null whenever the current screen is not the map, so callers have to check.
ScrMap* map() {
    return GV::SM ? dynamic_cast<ScrMap*>(GV::SM->screen.get()) : nullptr;
}

// The way on from a screen the bot does not know by heart (the story screens, the ending):
// a button that reads as "go on", else the first one shown, else a tap in the middle.
void goOn(Harness& h, const std::string& screen) {
    const auto names = h.pressableNames();
    for (const char* want : {"skip", "next", "continue", "play", "ok", "close", "back"}) {
        const std::string n = screen + "." + want;
        if (std::find(names.begin(), names.end(), n) != names.end()) {
            h.press(n);
            return;
        }
    }
    // The prefix test keeps to buttons of the screen in question and passes over others that can
    // be pressed at the same time.
    for (const auto& n : names)
        if (n.rfind(screen + ".", 0) == 0) {
            h.press(n);
            return;
        }
    h.tap(GV::scr_X / 2.0, GV::scr_Y / 2.0);
}

class Campaign {
  public:
    Campaign(Harness& h, const CampaignRun::Setup& s, CampaignRun::Result& r)
        : h_(h), s_(s), r_(r) {}

    // Records each screen name once, in order of first appearance. The name is added before the
    // picture is taken, so file numbers start at 1.
    void meet(const std::string& screen) {
        if (screen.empty() ||
            std::find(r_.screensMet.begin(), r_.screensMet.end(), screen) != r_.screensMet.end())
            return;
        r_.screensMet.push_back(screen);
        if (!s_.shotsDir.empty()) {
            h_.step(90);  // let the screen's own slides arrive
            h_.screenshot(s_.shotsDir + "/campaign_" + std::to_string(r_.screensMet.size()) +
                          "_" + screen + ".png");
        }
    }

    // From wherever the game is to the map's mission view of the episode. False on a dead end.
    bool toMissions(int episode) {
        // The limit is 600 looks of 6 frames, a minute of game time besides fades and screenshots,
        // so a screen that never gives way ends in false instead of a hang.
        for (int look = 0; look < 600; ++look) {
            settle(h_);
            const std::string now = shown();
            meet(now);
            if (now == "Map") {
                ScrMap* m = map();
                if (!m) return false;
                if (m->_state == "missions" && GV::episode == episode) return true;
                if (m->_state == "missions") h_.press("Map.back");
                // The state is read afresh here: if the back button has already switched the view,
                // the episode is pressed in this same look, otherwise in a later one.
                if (m->_state == "episodes") h_.press("Map.episode" + std::to_string(episode));
            } else if (now == "Title") {
                h_.press("Title.play");
            } else if (now == "End") {
                r_.endingShown = true;
                goOn(h_, now);
            } else {
                goOn(h_, now);
            }
            h_.step(kFramesPerLook);
        }
        return false;
    }

    // Plays the mission that the map's button has just started; true when won.
    bool playOut() {
        BotPlayer player(BotStrategy::Reference);
        // Twenty minutes of game time, 72000 frames; running out counts as not won.
        const long maxFrames = 20L * 60 * kFps;
        for (long f = 0; f < maxFrames; ++f) {
            if (f % kFramesPerLook == 0) player.act(h_);
            h_.step();
            const std::string over = GV::SM ? GV::SM->overlayName() : "";
            if (over == "Complete") return true;
            if (over == "Fail") return false;
        }
        return false;
    }

    // Taps the result board until the game moves on.
    void leaveResult() {
        const std::string over = shown();
        meet(over);
        // Stops pressing as soon as the overlay changes or a fade begins, so no further tap falls
        // on whatever comes next.
        for (int i = 0; i < 600 && shown() == over && !GV::SM->transitionRunning(); ++i) {
            h_.press(over + ".board");
            h_.step(kFramesPerLook);
        }
        settle(h_);
    }

    // Mission numbers hold the episode in the tens and the map button in the units: 23 is episode
    // 2, button "Map.mission3". Navigation failures return early and add no row to the results; a
    // mission that was played adds one, won or lost.
    bool playMission(int m) {
        CampaignRun::Mission rec;
        rec.mission = m;
        for (int t = 0; t < s_.triesPerMission && !rec.won; ++t) {
            if (!toMissions(m / 10)) {
                r_.error = "the map's mission view of episode " + std::to_string(m / 10) +
                           " was not reached (on \"" + shown() + "\")";
                return false;
            }
            if (!h_.press("Map.mission" + std::to_string(m % 10))) {
                r_.error = "mission " + std::to_string(m) + " is not shown on the map";
                return false;
            }
            settle(h_);
            if (shown() != "Game" || GV::mission != m) {
                r_.error = "the map's button did not start mission " + std::to_string(m);
                return false;
            }
            ++rec.tries;
            rec.won = playOut();
            if (rec.won) {
                // The score must be read before leaveResult dismisses the overlay that holds it.
                auto* c = dynamic_cast<ScrComplete*>(GV::SM->screen2.get());
                rec.score = c ? c->_score : 0;
                rec.best = Progress::best(m);
                rec.total = Progress::total();
            }
            leaveResult();
        }
        r_.missions.push_back(rec);
        std::printf("%s\n", CampaignRun::line(rec).c_str());
        std::fflush(stdout);
        if (!rec.won) r_.error = "mission " + std::to_string(m) + " was not won";
        return rec.won;
    }

    // After the last win: through the ending (if the game shows one) back to the map.
    void finish() {
        for (int look = 0; look < 300; ++look) {
            settle(h_);
            const std::string now = shown();
            meet(now);
            if (now == "Map") return;
            if (now == "End") r_.endingShown = true;
            goOn(h_, now);
            h_.step(kFramesPerLook);
        }
    }

  private:
    Harness& h_;
    const CampaignRun::Setup& s_;
    CampaignRun::Result& r_;
};

// Both starts use these options, so the second one opens the store the first one wrote.
Harness::Options options(const CampaignRun::Setup& s) {
    Harness::Options o;
    o.seed = s.seed;
    o.assetsDir = s.assetsDir;
    o.levelsDir = s.levelsDir;
    o.storeDir = s.prefDir;
    return o;
}
}  // namespace

// The try number is added only for a win that took more than one attempt.
std::string CampaignRun::line(const Mission& m) {
    char b[160];
    if (!m.won)
        std::snprintf(b, sizeof b, "mission %d: not won in %d tries", m.mission, m.tries);
    else
        std::snprintf(b, sizeof b, "mission %d: score %d, best %d, total %d%s", m.mission,
                      m.score, m.best, m.total,
                      m.tries > 1 ? (" (won on try " + std::to_string(m.tries) + ")").c_str()
                                  : "");
    return b;
}

CampaignRun::Result CampaignRun::play(const Setup& s) {
    Result r;
    // With an error code passed in, the filesystem calls report failure through it instead of
    // throwing.
    std::error_code ec;
    if (s.prefDir.empty()) {
        r.error = "no folder for the save";
        return r;
    }
    // A folder that exists but is empty is accepted.
    if (std::filesystem::exists(s.prefDir, ec) && !std::filesystem::is_empty(s.prefDir, ec)) {
        r.error = s.prefDir + " already holds files: not a fresh install";
        return r;
    }
    std::filesystem::create_directories(s.prefDir, ec);
    ScrComplete::onServiceCall = [&r](const std::string& call, int n) {
        r.serviceCalls.push_back(call + (call == "trySaveGame" ? "" : " " + std::to_string(n)));
    };
    {
        // The block destroys the first harness before the second is built, so the restart begins
        // from the saved data.
        Harness h(options(s));
        if (!GV::SM) {
            r.error = "the game did not start";
        } else {
            Campaign c(h, s, r);
            for (int m = 0; m < Progress::kMissions; ++m)
                if (!c.playMission(m)) break;
            if (r.error.empty()) c.finish();
            // Taken while the game is still running, and also after a failed campaign.
            r.record = MySaveGame::record().dump();
        }
    }
    // The callback refers to the local result, so it is cleared before this function returns;
    // calls during the second start are therefore not recorded.
    ScrComplete::onServiceCall = nullptr;
    if (!r.error.empty()) return r;

    // A second start on the same save: the title, then the map.
    Harness again(options(s));
    settle(again);
    if (shown() == "Title") again.press("Title.play");
    again.step(2 * kFps);
    settle(again);
    bool all = shown() == "Map";
    // One mission with a level other than 2 makes the check fail, as does ending anywhere but on
    // the map.
    for (int m = 0; m < Progress::kMissions; ++m) all = all && Progress::level(m) == 2;
    r.secondStartShowsAllComplete = all;
    return r;
}
