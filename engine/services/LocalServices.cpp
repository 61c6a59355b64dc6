/*
 * Plays the part of an online game service with files in one folder, o_.folder. Requests queue
 * their work with post() and o_.delayMs, so results come out of a later pump() as events. Signing
 * in sets a flag that listing, creating, saving and opening games, scores, achievements and panels
 * depend on. Saved games have one file each, and a revision number tells whether a copy is out of
 * date; scores and unlocked achievements share one file apiece. Lists are drawn as a panel over
 * the game, at most one at a time.
 */
#include "engine/services/LocalServices.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/OutsideInput.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Quad.h"
#include "engine/events/Event.h"
#include "engine/store/KeyValueStore.h"
#include "engine/text/TextField.h"

namespace eng {

namespace fs = std::filesystem;
using T = ServiceEvent::Type;

namespace {
const char* const kSavedPrefix = "savedgame-";
const char* const kAchievements = "achievements";
const char* const kLeaderboard = "leaderboard";

// Bytes that can stand in a JSON text as they are.
bool validUtf8(const std::vector<std::uint8_t>& b) {
    // By default nlohmann's dump() throws on a string that is not valid UTF-8, which makes it the
    // test; the text it builds is thrown away.
    try {
        (void)nlohmann::json(std::string(b.begin(), b.end())).dump();
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

const char* const kB64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string base64(const std::vector<std::uint8_t>& in) {
    std::string out;
    std::size_t i = 0;
    // Three bytes make 24 bits, cut into four groups of six: "Man" is 0x4D616E, groups 19, 22, 5
    // and 46, written TWFu.
    for (; i + 2 < in.size(); i += 3) {
        const unsigned v = (in[i] << 16) | (in[i + 1] << 8) | in[i + 2];
        out += kB64[(v >> 18) & 63];
        out += kB64[(v >> 12) & 63];
        out += kB64[(v >> 6) & 63];
        out += kB64[v & 63];
    }
    // One or two bytes are left over; the missing ones count as zero bits, and = fills the group
    // to four characters: "M" gives TQ== and "Ma" gives TWE=.
    if (i < in.size()) {
        const unsigned v = (in[i] << 16) | (i + 1 < in.size() ? in[i + 1] << 8 : 0);
        out += kB64[(v >> 18) & 63];
        out += kB64[(v >> 12) & 63];
        out += i + 1 < in.size() ? kB64[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// Collects six bits a character and gives out a byte whenever eight are there: in TWE= the values
// 19, 22 and 4 yield 77 and 97, "Ma", and the two bits left over are dropped. The first = ends the
// text; a character outside the alphabet before it, a line break included, gives nullopt.
std::optional<std::vector<std::uint8_t>> unbase64(const std::string& s) {
    std::vector<std::uint8_t> out;
    unsigned acc = 0;
    int bits = 0;
    for (char ch : s) {
        if (ch == '=') break;
        const char* p = std::strchr(kB64, ch);
        // strchr() also finds the terminating zero of kB64, so a zero character has to be refused
        // on its own.
        if (!p || ch == '\0') return std::nullopt;
        acc = (acc << 6) | static_cast<unsigned>(p - kB64);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>((acc >> bits) & 0xFF));
        }
    }
    return out;
}

// Opens the store anew for each use and runs f on it. False means either that the store did not
// open, in which case f is not called, or that f itself returned false.
template <class F>
bool withStore(const std::string& folder, const std::string& name, F&& f) {
    KeyValueStore store(folder, name);
    if (!store.open()) return false;
    return f(store);
}
}  // namespace

LocalServices::LocalServices(Options o) : o_(std::move(o)) {}

LocalServices::~LocalServices() {
    // The panel sits in a display tree that may outlive this object, and its touch listener holds
    // this, so it has to be taken out here.
    closePanel();
}

bool LocalServices::isServiceSupported(const std::string& kind) const {
    return kind == ServiceDescription::kGooglePlay;
}

void LocalServices::initialise(const ServiceDescription& d) {
    post(
        [this, d] {
            initialised_ = true;
            savedGames_ = d.savedGames;
            emit({T::Initialised, {}, "", ""});
        },
        o_.delayMs);
}

void LocalServices::signIn() {
    post(
        [this] {
            signedIn_ = o_.signInSucceeds;
            emit({signedIn_ ? T::SignInSuccess : T::SignInFailed,
                  {},
                  signedIn_ ? "" : "sign-in refused",
                  ""});
        },
        o_.delayMs);
}

// Letters, digits, - and _ stay; other bytes become % and two hex digits, so "My game" gives
// savedgame-My%20game and a / cannot lead into another folder. As % itself is written %25, two
// different names do not share a result.
std::string LocalServices::fileNameFor(const std::string& uniqueName) {
    std::string out = kSavedPrefix;
    static const char* hex = "0123456789abcdef";
    for (unsigned char c : uniqueName) {
        if (std::isalnum(c) || c == '-' || c == '_') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::optional<SavedGame> LocalServices::readSaved(const std::string& uniqueName) const {
    std::optional<SavedGame> out;
    withStore(o_.folder, fileNameFor(uniqueName), [&](KeyValueStore& s) {
        auto name = s.get("uniqueName");
        // The name inside the file must agree with the one asked for, so a file copied or renamed
        // by hand is not taken for another game.
        if (!name || *name != uniqueName) return false;
        SavedGame g;
        g.uniqueName = *name;
        g.description = s.get("description").value_or("");
        g.revision = std::atoll(s.get("revision").value_or("0").c_str());
        if (auto text = s.get("data")) {
            g.data.assign(text->begin(), text->end());
        } else if (auto b64 = s.get("dataBase64")) {
            auto bytes = unbase64(*b64);
            // Damaged base64 makes the whole game unreadable here: out stays empty rather than
            // holding a game without its bytes.
            if (!bytes) return false;
            g.data = std::move(*bytes);
        }
        out = std::move(g);
        return true;
    });
    return out;
}

bool LocalServices::writeSaved(const SavedGame& g, std::string& error) {
    const bool ok = withStore(o_.folder, fileNameFor(g.uniqueName), [&](KeyValueStore& s) {
        s.set("uniqueName", g.uniqueName);
        s.set("description", g.description);
        s.set("revision", std::to_string(g.revision));
        // Text stays readable in the file; other bytes are kept exactly as base64.
        if (validUtf8(g.data)) {
            s.set("data", g.text());
            s.remove("dataBase64");
        } else {
            s.set("dataBase64", base64(g.data));
            // Only one of the two keys may remain: readSaved() looks at data first, so an old text
            // left behind would win over the new bytes.
            s.remove("data");
        }
        return s.flush();
    });
    if (!ok) error = "the saved game " + g.uniqueName + " could not be written in " + o_.folder;
    return ok;
}

std::vector<SavedGamePtr> LocalServices::savedGames() const {
    std::vector<SavedGamePtr> out;
    std::error_code ec;
    // The error_code forms report failures without throwing: a folder that is missing or fails
    // midway ends the loop, and what was found so far is returned.
    for (fs::directory_iterator it(o_.folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string file = it->path().filename().string();
        if (file.rfind(kSavedPrefix, 0) != 0 || it->path().extension() != ".json") continue;
        KeyValueStore s(o_.folder, it->path().stem().string());
        if (!s.open()) continue;
        auto name = s.get("uniqueName");
        // A file counts only under the name its content would be given, so a hand-made copy such
        // as "savedgame-a (1).json" does not list game a twice.
        if (!name || fileNameFor(*name) != it->path().stem().string()) continue;
        if (auto g = readSaved(*name)) out.push_back(std::make_shared<SavedGame>(std::move(*g)));
    }
    std::stable_sort(out.begin(), out.end(), [](const SavedGamePtr& a, const SavedGamePtr& b) {
        return a->revision != b->revision ? a->revision > b->revision
                                          : a->uniqueName < b->uniqueName;
    });
    return out;
}

void LocalServices::loadSavedGames() {
    post(
        [this] {
            if (!signedIn_) return emit({T::LoadError, {}, "not signed in", ""});
            std::error_code ec;
            fs::create_directories(o_.folder, ec);
            if (ec)
                return emit(
                    {T::LoadError, {}, "the cloud folder " + o_.folder + " cannot be used", ""});
            // The list carries the metadata only, as a service lists its snapshots.
            auto list = savedGames();
            for (auto& g : list) g->clear();
            emit({T::LoadSuccess, list, "", ""});
        },
        o_.delayMs);
}

void LocalServices::createSavedGame(const std::string& name) {
    post(
        [this, name] {
            if (!signedIn_) return emit({T::CreateError, {}, "not signed in", ""});
            if (name.empty()) return emit({T::CreateError, {}, "a saved game needs a name", ""});
            if (readSaved(name))
                return emit({T::CreateError, {}, "a saved game " + name + " exists", ""});
            SavedGame g;
            g.uniqueName = name;
            g.description = name;
            g.revision = 1;
            std::string error;
            if (!writeSaved(g, error)) return emit({T::CreateError, {}, error, ""});
            emit({T::CreateSuccess, {std::make_shared<SavedGame>(g)}, "", ""});
        },
        o_.delayMs);
}

void LocalServices::saveSavedGame(const SavedGamePtr& game) {
    if (!game) return postEvent({T::SaveError, {}, "no saved game", ""}, o_.delayMs);
    // The bytes as they are now: the caller may go on changing its handle.
    SavedGame copy = *game;
    post(
        [this, copy, game]() mutable {
            if (!signedIn_) return emit({T::SaveError, {}, "not signed in", ""});
            auto stored = readSaved(copy.uniqueName);
            // Say the file is at revision 5. A copy taken at 5 is written as 6; a copy taken at 4
            // writes nothing and raises a conflict. With no stored game there is nothing to
            // compare, and the save becomes revision 1.
            if (stored && stored->revision != copy.revision) {
                // Written elsewhere since this copy was taken: both versions go to the game.
                const std::string id = copy.uniqueName + "#" + std::to_string(nextConflict_++);
                conflicts_[id] = copy.uniqueName;
                auto theirs = std::make_shared<SavedGame>(*stored);
                auto mine = std::make_shared<SavedGame>(copy);
                return emit({T::Conflict, {theirs, mine}, "", id});
            }
            copy.revision = (stored ? stored->revision : 0) + 1;
            std::string error;
            if (!writeSaved(copy, error)) return emit({T::SaveError, {}, error, ""});
            // The caller's own handle moves on to the stored revision, so its next save is not
            // taken for an outdated one.
            game->revision = copy.revision;
            emit({T::SaveSuccess, {}, "", ""});
        },
        o_.delayMs);
}

void LocalServices::openSavedGame(const SavedGamePtr& game) {
    const std::string name = game ? game->uniqueName : "";
    post(
        [this, name] {
            if (!signedIn_) return emit({T::OpenError, {}, "not signed in", ""});
            auto stored = readSaved(name);
            if (!stored) return emit({T::NotFound, {}, "no saved game " + name, ""});
            emit({T::OpenSuccess, {std::make_shared<SavedGame>(std::move(*stored))}, "", ""});
        },
        o_.delayMs);
}

void LocalServices::resolveConflict(const std::string& conflictId, const SavedGamePtr& game) {
    if (!game) return;
    SavedGame chosen = *game;
    post(
        [this, conflictId, chosen]() mutable {
            auto it = conflicts_.find(conflictId);
            if (it == conflicts_.end()) {
                Log::write("local services: no conflict " + conflictId + " to resolve");
                return;
            }
            // The name comes from the recorded conflict, not from the handle. Erasing the entry
            // makes an id good for one resolution; a second try is only logged.
            chosen.uniqueName = it->second;
            conflicts_.erase(it);
            auto stored = readSaved(chosen.uniqueName);
            // One above whatever is stored now, so both copies of the conflict are out of date:
            // with 5 stored the choice becomes 6, and a save from a handle still at 5 raises a new
            // conflict.
            chosen.revision = (stored ? stored->revision : 0) + 1;
            std::string error;
            // No event tells the game how a resolution ended; a failed write shows in the log
            // alone.
            if (!writeSaved(chosen, error)) Log::write("local services: " + error);
        },
        o_.delayMs);
}

void LocalServices::submitScore(const std::string& leaderboardId, std::int64_t score) {
    post(
        [this, leaderboardId, score] {
            if (!signedIn_) return;
            withStore(o_.folder, kLeaderboard, [&](KeyValueStore& s) {
                const auto best = s.get(leaderboardId);
                // Only a higher score is written; with 500 stored, 500 or 499 leaves the file
                // alone.
                if (best && std::atoll(best->c_str()) >= score) return true;
                s.set(leaderboardId, std::to_string(score));
                return s.flush();
            });
        },
        o_.delayMs);
}

std::optional<std::int64_t> LocalServices::bestScore(const std::string& leaderboardId) const {
    std::optional<std::int64_t> out;
    withStore(o_.folder, kLeaderboard, [&](KeyValueStore& s) {
        if (auto v = s.get(leaderboardId)) out = std::atoll(v->c_str());
        return true;
    });
    return out;
}

std::vector<std::string> LocalServices::unlockedAchievements() const {
    std::vector<std::string> out;
    withStore(o_.folder, kAchievements, [&](KeyValueStore& s) {
        auto v = s.get("unlocked");
        if (!v) return true;
        auto j = parseJson(*v);
        if (!j.is_array()) return true;
        for (const auto& e : j)
            if (e.is_string()) out.push_back(e.get<std::string>());
        return true;
    });
    return out;
}

void LocalServices::unlockAchievement(const std::string& achievementId) {
    post(
        [this, achievementId] {
            if (!signedIn_) return;
            auto ids = unlockedAchievements();
            // A repeated unlock ends here, so an id is not added twice and the file is not
            // rewritten.
            if (std::find(ids.begin(), ids.end(), achievementId) != ids.end()) return;
            ids.push_back(achievementId);
            withStore(o_.folder, kAchievements, [&](KeyValueStore& s) {
                s.set("unlocked", nlohmann::json(ids).dump());
                return s.flush();
            });
        },
        o_.delayMs);
}

LocalServices::PanelTexts LocalServices::panelTexts() const {
    PanelTexts t = o_.texts ? o_.texts() : PanelTexts{};
    if (t.leaderboardTitle.empty()) t.leaderboardTitle = o_.leaderboardTitle;
    return t;
}

void LocalServices::showLeaderboard(const std::string& leaderboardId) {
    post(
        [this, leaderboardId] {
            if (!signedIn_) return;
            const auto best = bestScore(leaderboardId);
            const PanelTexts t = panelTexts();
            showPanel("leaderboard", t.leaderboard,
                      {{t.leaderboardTitle, ""},
                       {"1.  " + t.you, best ? std::to_string(*best) : t.noScore}},
                      t.close);
        },
        o_.delayMs);
}

void LocalServices::showAchievements() {
    post(
        [this] {
            if (!signedIn_) return;
            const auto unlocked = unlockedAchievements();
            const PanelTexts t = panelTexts();
            std::vector<Row> rows;
            for (std::size_t i = 0; i < o_.achievements.size(); ++i) {
                const auto& [id, title] = o_.achievements[i];
                // Titles pair with o_.achievements by index. A list that is too short or an empty
                // title falls back to the title from the options, then to the id.
                std::string shown = i < t.achievementTitles.size() ? t.achievementTitles[i] : "";
                if (shown.empty()) shown = title.empty() ? id : title;
                const bool on = std::find(unlocked.begin(), unlocked.end(), id) != unlocked.end();
                rows.push_back({shown, on ? t.unlocked : t.locked, !on});
            }
            showPanel("achievements", t.achievements, rows, t.close);
        },
        o_.delayMs);
}

std::string LocalServices::panelShown() const {
    // The parent is checked as well, since the panel may have been removed from the display tree
    // while panel_ still holds it.
    return panel_ && panel_->parent() ? panelKind_ : "";
}

void LocalServices::closePanel() {
    // Detached first: reset() only drops this object's own pointer and would not take the panel
    // off the screen.
    if (panel_) panel_->removeFromParent(true);
    panel_.reset();
    panelKind_.clear();
}

void LocalServices::showPanel(const std::string& kind, const std::string& title,
                              const std::vector<Row>& rows, const std::string& closeHint) {
    closePanel();
    DisplayObjectContainer* parent = o_.overlayParent ? o_.overlayParent() : nullptr;
    if (!parent) {
        Log::write("local services: " + kind + " has no place to be shown");
        return;
    }
    const auto [w, h] = o_.overlaySize ? o_.overlaySize() : std::pair<double, double>{760, 500};
    panel_ = std::make_shared<Sprite>();
    panelKind_ = kind;
    auto dim = std::make_shared<Quad>(w + 20, h + 20, 0x000000);
    dim->x = dim->y = -10;
    dim->alpha = 0.75;
    panel_->addChild(dim);

    const double rowH = 40, pw = 540;  // room for the longer Russian words
    // With a 760 x 500 overlay and two rows, ph is 96 + 80 + 44 = 220, which puts px at 110 and py
    // at 140; the rows then start at 224 and 264 and the hint at 320.
    const double ph = 96 + rowH * static_cast<double>(rows.size()) + 44;
    const double px = (w - pw) / 2, py = (h - ph) / 2;
    auto frame = std::make_shared<Quad>(pw, ph, 0x6f7d4a);
    frame->x = px;
    frame->y = py;
    panel_->addChild(frame);
    auto board = std::make_shared<Quad>(pw - 8, ph - 8, 0x2e3524);
    board->x = px + 4;
    board->y = py + 4;
    panel_->addChild(board);
    auto band = std::make_shared<Quad>(pw - 24, 56, 0x3b4430);
    band->x = px + 12;
    band->y = py + 12;
    panel_->addChild(band);
    auto heading = std::make_shared<TextField>(pw - 24, 56, title, o_.fontName, 30, 0xf2c230);
    heading->x = px + 12;
    heading->y = py + 12;
    panel_->addChild(heading);
    double y = py + 84;
    // dim is the row's own flag here and hides the backdrop of the same name.
    for (const auto& [left, right, dim] : rows) {
        auto l = std::make_shared<TextField>(pw - 250, rowH, left, o_.fontName, 18, 0xffffff);
        l->setHAlign(HAlign::Left);
        l->x = px + 36;
        l->y = y;
        panel_->addChild(l);
        if (!right.empty()) {
            const std::uint32_t c = dim ? 0x9aa3ad : 0xf2c230;
            auto r = std::make_shared<TextField>(170, rowH, right, o_.fontName, 18, c);
            r->setHAlign(HAlign::Right);
            r->x = px + pw - 206;
            r->y = y;
            panel_->addChild(r);
        }
        y += rowH;
    }
    auto hint = std::make_shared<TextField>(pw, 32, closeHint, o_.fontName, 14, 0x9aa3ad);
    hint->x = px;
    hint->y = py + ph - 40;
    panel_->addChild(hint);
    // Any tap on the panel (it covers the whole screen) closes it.
    Sprite* self = panel_.get();
    // The listener keeps a raw pointer: it is stored with the panel, and a shared_ptr in it would
    // form a cycle that keeps the panel from being freed.
    panel_->addEventListener(Event::TOUCH, [this, self](Event& e) {
        auto& te = static_cast<TouchEvent&>(e);
        if (te.getTouch(self, TouchPhase::Ended) && panel_.get() == self) {
            // Closing waits for a pump because it may destroy the panel, and this listener with
            // it, while the touch event is still being handled. By then another panel may be
            // showing, hence the second test, which only compares addresses.
            post([this, self] {
                if (panel_.get() == self) closePanel();
            });
        }
    });
    parent->addChild(panel_);
}

}  // namespace eng
