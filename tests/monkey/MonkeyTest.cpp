// The monkey: the whole game booted headless and played by random events (taps anywhere, the
// named buttons shown, the top bar, the desktop's keys, jumps to any mission or screen), with
// the game's invariants checked after every frame. The suite plays a short run; a long run is
//
//   MONKEY_EVENTS=200000 MONKEY_SEED=7 ./build-asan/tests/monkey_tests
//
// and the first broken invariant stops it with the last events that led there.
#include <SDL_keyboard.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "BotPlayer.h"
#include "app/KeyBindings.cpp"
#include "core/GV.h"
#include "core/Game.h"
#include "core/Unit.h"
#include "enemies/EnBase.h"
#include "engine/display/Stage.h"
#include "engine/text/TextField.h"
#include "heroes/HeroBase.h"
#include "hud/TopMenu.h"
#include "screens/ScreenManager.h"
#include "support/DesignWidths.h"
#include "support/Harness.h"

namespace {

long envNumber(const char* name, long fallback) {
    const char* v = std::getenv(name);
    if (!v || !*v) return fallback;
    char* end = nullptr;
    const long n = std::strtol(v, &end, 10);
    return (*end || n <= 0) ? fallback : n;
}

bool finite(const eng::DisplayObject* d) {
    return std::isfinite(d->x) && std::isfinite(d->y) && std::isfinite(d->rotation) &&
           std::isfinite(d->scaleX) && std::isfinite(d->scaleY);
}

bool listed(const ObjectController& list, const eng::DisplayObject* d) {
    for (const auto& o : list.objects)
        if (o && o->displayObject() == d) return true;
    return false;
}

// "" when the game is sound, else what is broken.
std::string brokenInvariant() {
    std::ostringstream why;
    if (!GV::SM) return "no screen manager";
    if (GV::SM->screenName().empty() && GV::SM->overlayName().empty()) return "no screen is shown";
    if (GV::mon < 0) {
        why << "money is negative: " << GV::mon;
        return why.str();
    }
    Game* g = GV::game;
    if (!g) return "no game";
    const ObjectController* lists[] = {&g->effects, &g->objs, &g->enemies, &g->heroes};
    const char* names[] = {"effects", "objs", "enemies", "heroes"};
    for (int l = 0; l < 4; ++l)
        for (const auto& o : lists[l]->objects) {
            if (!o) return std::string("an empty entry in ") + names[l];
            if (Unit* u = o->toUnit(); u && u->_isFree) {
                why << "a freed " << u->kindName() << " is kept in " << names[l];
                return why.str();
            }
            const eng::DisplayObject* d = o->displayObject();
            if (d && !finite(d)) {
                why << "an object of " << names[l] << " stands at (" << d->x << ", " << d->y << ")";
                return why.str();
            }
        }
    // Every unit of a class list is alive, on the battlefield's display and in its side's list.
    auto checkClass = [&](const auto& arrays, const ObjectController& side, const char* what) {
        for (std::size_t c = 0; c < arrays.size(); ++c)
            for (const auto& u : arrays[c]) {
                if (!u) {
                    why << "an empty entry in " << what << " class " << c;
                    return false;
                }
                if (u->_isFree) {
                    why << "a freed " << u->kindName() << " is kept in " << what << " class " << c;
                    return false;
                }
                if (!u->parent() || !u->stage()) {
                    why << "a " << u->kindName() << " of " << what << " class " << c
                        << " is not on the display";
                    return false;
                }
                if (!listed(side, u.get())) {
                    why << "a " << u->kindName() << " of " << what << " class " << c
                        << " is missing from the side's list";
                    return false;
                }
                if (!finite(u.get())) {
                    why << "a " << u->kindName() << " stands at (" << u->x << ", " << u->y << ")";
                    return false;
                }
            }
        return true;
    };
    if (!checkClass(GV::her_arr, g->heroes, "hero")) return why.str();
    if (!checkClass(GV::en_arr, g->enemies, "enemy")) return why.str();
    // During a mission the top bar shows what the lists hold: the money and each class's count.
    if (GV::TM && GV::TM->visible && GV::SM->screenName() == "Game") {
        if (GV::TM->_money->text() != std::to_string(GV::mon)) {
            why << "the top bar shows " << GV::TM->_money->text() << " money, the game has "
                << GV::mon;
            return why.str();
        }
        for (std::size_t c = 0; c < GV::her_arr.size(); ++c) {
            const int n = static_cast<int>(GV::her_arr[c].size());
            if (GV::TM->_numArr[c] != n ||
                (n > 0 &&
                 (!GV::TM->_num[c]->visible || GV::TM->_num[c]->text() != std::to_string(n)))) {
                why << "the top bar counts " << GV::TM->_numArr[c] << " ("
                    << GV::TM->_num[c]->text() << (GV::TM->_num[c]->visible ? "" : ", hidden")
                    << ") heroes of class " << c << ", the list holds " << n;
                return why.str();
            }
        }
    }
    return "";
}

// The desktop's keys, as the window's event pump hands them to the game.
const SDL_Keycode kKeys[] = {SDLK_1, SDLK_2, SDLK_3, SDLK_4,     SDLK_5,      SDLK_6,      SDLK_7,
                             SDLK_8, SDLK_9, SDLK_0, SDLK_SPACE, SDLK_RETURN, SDLK_ESCAPE, SDLK_a};
const char* const kTopBar[] = {"unit0", "unit1",    "unit2",    "unit3",    "unit4", "unit5",
                               "unit6", "support0", "support1", "support2", "pause"};

struct Monkey {
    std::mt19937_64 rng;
    std::deque<std::string> recent;  // the last events, for the report of a broken invariant
    long frames = 0;
    std::map<std::string, long> screensMet;

    explicit Monkey(std::uint64_t seed) : rng(seed) {}
    int below(int n) { return static_cast<int>(rng() % static_cast<std::uint64_t>(n)); }
    double uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); }
    void note(std::string e) {
        recent.push_back(std::move(e));
        if (recent.size() > 24) recent.pop_front();
    }
    std::string history() const {
        std::string s;
        for (const auto& e : recent) s += "  " + e + "\n";
        return s;
    }

    // One random event.
    void event(Harness& h) {
        const int roll = below(1000);
        const std::string where = GV::SM->screenName() + "/" + GV::SM->overlayName();
        if (roll < 400) {
            const auto names = h.pressableNames();
            if (!names.empty()) {
                const std::string& n = names[static_cast<std::size_t>(below(int(names.size())))];
                note(where + " press " + n);
                h.press(n);
                return;
            }
        }
        if (roll < 650) {
            const double x = uniform(0, GV::scr_X), y = uniform(0, GV::scr_Y);
            std::ostringstream e;
            e << where << " tap " << x << "," << y;
            note(e.str());
            h.tap(x, y);
        } else if (roll < 800) {
            const std::string n = kTopBar[below(11)];
            note(where + " top bar " + n);
            h.press(n);
        } else if (roll < 950) {
            const SDL_Keycode key = kKeys[below(int(std::size(kKeys)))];
            const KeyBinding k =
                KeyBinding::forKey(key, 0, GV::SM->screenName(), GV::SM->overlayName());
            note(where + " key " + SDL_GetKeyName(key));
            if (k.action == KeyBinding::Action::Press)
                h.press(k.press);
            else if (k.action == KeyBinding::Action::Back && GV::isPlay && GV::TM)
                GV::TM->pause_game();
        } else if (roll < 960) {
            // The phone leaves the game for a while and comes back to it.
            note(where + " background");
            h.runtime().notifyDeactivate();
            backgroundFrames = 1 + below(200);
        } else if (roll < 970) {
            const int m = below(20);
            note(where + " mission " + std::to_string(m));
            h.startMission(m);
        } else if (roll < 985) {
            // The balance bot takes over the battle for a while, so that missions are won and
            // the won-mission screen and what follows it are met too.
            note(where + " bot plays");
            botTurns = 1500 + below(4500);
        } else {
            // Any full screen by name, as the development switches open them; the overlays are
            // reached through the buttons that open them. A mission is left for the map only,
            // as its pause board leaves it.
            std::vector<std::string> full;
            for (const auto& n : ScreenManager::registeredNames())
                if (!ScreenManager::isOverlayName(n)) full.push_back(n);
            if (GV::SM->screenName() == "Game") full = {"Map"};
            if (full.empty()) return;
            const std::string& n = full[static_cast<std::size_t>(below(int(full.size())))];
            note(where + " open " + n);
            GV::SM->transition_screen(n);
        }
    }

    // Frames left before the game comes back from the background.
    int backgroundFrames = 0;
    void backgroundFrame(Harness& h) {
        if (backgroundFrames > 0 && --backgroundFrames == 0) h.runtime().notifyActivate();
    }
    // Frames of the bot's play left; it stops when the battle is over or covered.
    int botTurns = 0;
    BotPlayer bot{BotStrategy::Reference};
    void botFrame(Harness& h) {
        if (botTurns <= 0) return;
        --botTurns;
        if (GV::SM->screenName() != "Game" || !GV::SM->overlayName().empty()) {
            botTurns = 0;
            return;
        }
        if (botTurns % 6 == 0) bot.act(h);
    }

    // Frames after an event: mostly a few, now and then long enough for a battle to move on.
    int framesAfter() {
        if (backgroundFrames > 0) return backgroundFrames + 1 + below(8);
        if (botTurns > 0) return botTurns;
        return below(100) < 3 ? 60 + below(900) : 1 + below(8);
    }
};

TEST(Monkey, RandomPlayKeepsEveryInvariant) {
    const long events = envNumber("MONKEY_EVENTS", 5000);
    const std::uint64_t seed = static_cast<std::uint64_t>(envNumber("MONKEY_SEED", 1));
    // A fresh boot now and then, at each design width in turn; every other boot keeps the save
    // the last one wrote, so starts on a record the monkey made are played too.
    const long segment = std::max(1700L, std::min(10000L, events / 20));
    Monkey monkey(seed);
    std::string store;
    long done = 0;
    for (int boot = 0; done < events; ++boot) {
        if (boot % 2 == 0) {
            store = (std::filesystem::temp_directory_path() / "sc-monkey-XXXXXX").string();
            ASSERT_NE(mkdtemp(store.data()), nullptr);
        }
        Harness::Options o = optionsFor(kDesignWidths[boot % std::size(kDesignWidths)]);
        o.seed = seed * 1000 + static_cast<std::uint64_t>(boot);
        o.storeDir = store;
        auto h = std::make_unique<Harness>(o);
        // The editor's Save answers its dialog with a file in the run's folder.
        h->runtime().saveAnswer = store + "/level_saved.json";
        ASSERT_EQ(brokenInvariant(), "") << "after boot " << boot;
        for (long i = 0; i < segment && done < events; ++i, ++done) {
            monkey.event(*h);
            for (int f = monkey.framesAfter(); f > 0; --f) {
                monkey.botFrame(*h);
                monkey.backgroundFrame(*h);
                h->step();
                ++monkey.frames;
                const std::string broken = brokenInvariant();
                ASSERT_EQ(broken, "") << "event " << done << " (seed " << seed << ", boot " << boot
                                      << "), the last events:\n"
                                      << monkey.history();
            }
            ++monkey.screensMet[GV::SM->screenName() + "/" + GV::SM->overlayName()];
        }
        h.reset();
        if (boot % 2 == 1 || done >= events) {
            std::error_code ec;
            std::filesystem::remove_all(store, ec);
        }
    }
    std::ostringstream met;
    for (const auto& [name, n] : monkey.screensMet) met << " " << name << ":" << n;
    std::printf("monkey: %ld events, %ld frames, seed %llu; screens after events:%s\n", done,
                monkey.frames, static_cast<unsigned long long>(seed), met.str().c_str());
}

}  // namespace
