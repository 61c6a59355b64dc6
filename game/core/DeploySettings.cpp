/*
 * Builds the deployment settings in layers: the embedded JSON is read over blank entries to give
 * the defaults, and a file may then replace single entries of those. parse() does the reading for
 * both and hands out a result only when the whole text is accepted. load() merely returns
 * settings; they come into force when passed to use(), which overwrites the one process-wide copy
 * that current() reads.
 */
#include "core/DeploySettings.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/core/OutsideInput.h"

namespace {

// The build's own deployment. Identifiers of the online services are issued by the service for
// a published game; these are this build's.
const char* kEmbedded = R"({
  "rateUrl": "https://play.google.com/store/apps/details?id=com.strikecolumn.game",
  "moreGame1Url": "https://play.google.com/store/apps/details?id=com.strikecolumn.game2",
  "moreGame2Url": "https://play.google.com/store/apps/details?id=com.strikecolumn.game3",
  "leaderboardId": "CgkIsc_total_score",
  "achievementIds": ["CgkIsc_ach_1", "CgkIsc_ach_2", "CgkIsc_ach_3", "CgkIsc_ach_4", "CgkIsc_ach_5"],
  "googlePlayClientID": "strikecolumn-client.apps.googleusercontent.com",
  "trackingId": "UA-STRIKECOLUMN-1"
})";

// The shared copy is created from the defaults on the first call, so current() works without any
// set-up call before it.
DeploySettings& currentRef() {
    static DeploySettings s = DeploySettings::defaults();
    return s;
}

bool readText(const nlohmann::json& j, const char* key, std::string& into, std::string& error) {
    auto it = j.find(key);
    // A missing key counts as success and leaves the entry as it was, which is how the base shows
    // through. A JSON null is present but not a string, so it is refused.
    if (it == j.end()) return true;
    if (!it->is_string()) {
        error = std::string("\"") + key + "\" is not a text";
        return false;
    }
    into = it->get<std::string>();
    return true;
}

// A store page is handed to the system's opener: only a web address with a host may be.
bool readAddress(const nlohmann::json& j, const char* key, std::string& into, std::string& error) {
    // Starts from the present entry, so an address kept from the base goes through the same check
    // as a new one.
    std::string v = into;
    if (!readText(j, key, v, error)) return false;
    // An empty text skips the address check, so a deployment can blank a store page.
    if (!v.empty()) {
        if (const std::string why = eng::addressRefusal(v); !why.empty()) {
            error = std::string("\"") + key + "\" " + why;
            return false;
        }
    }
    into = v;
    return true;
}

}  // namespace

const char* DeploySettings::embeddedText() { return kEmbedded; }

DeploySettings DeploySettings::defaults() {
    DeploySettings base, out;
    std::string error;
    // If the embedded text is refused, the fault is logged and the entries of `out` stay blank.
    if (!parse(kEmbedded, base, out, error)) eng::Log::write("deploy settings: built-in default: " + error);
    return out;
}

bool DeploySettings::parse(const std::string& text, const DeploySettings& base, DeploySettings& out,
                           std::string& error) {
    std::string why;
    const nlohmann::json j = eng::parseJson(text, &why);
    if (j.is_discarded()) {
        error = "not JSON (" + why + ")";
        return false;
    }
    if (!j.is_object()) {
        error = "not a JSON object";
        return false;
    }
    // All changes go to a copy, so a fault in a late key leaves `out` untouched, and `base` and
    // `out` may even be the same object.
    DeploySettings s = base;
    // The chain stops at the first refused key, so `error` names that one.
    if (!readAddress(j, "rateUrl", s.rateUrl, error) ||
        !readAddress(j, "moreGame1Url", s.moreGame1Url, error) ||
        !readAddress(j, "moreGame2Url", s.moreGame2Url, error) ||
        !readText(j, "leaderboardId", s.leaderboardId, error) ||
        !readText(j, "googlePlayClientID", s.googlePlayClientID, error) ||
        !readText(j, "trackingId", s.trackingId, error))
        return false;
    // The list is replaced as a whole or not at all: four texts are refused, not merged with the
    // fifth from the base.
    if (auto it = j.find("achievementIds"); it != j.end()) {
        if (!it->is_array() || it->size() != s.achievementIds.size()) {
            error = "\"achievementIds\" is not a list of 5 texts";
            return false;
        }
        for (std::size_t i = 0; i < s.achievementIds.size(); ++i) {
            if (!(*it)[i].is_string()) {
                error = "\"achievementIds\" is not a list of 5 texts";
                return false;
            }
            s.achievementIds[i] = (*it)[i].get<std::string>();
        }
    }
    out = s;
    return true;
}

// One bad entry rejects the whole file: a valid "trackingId" beside a numeric "leaderboardId" is
// dropped too, and the defaults come back.
DeploySettings DeploySettings::load(const std::string& path) {
    DeploySettings d = defaults();
    auto text = eng::AssetManager::readFile(path);
    if (!text) {
        eng::Log::write("deploy settings: cannot read " + path + "; the built-in settings stay");
        return d;
    }
    DeploySettings out;
    std::string error;
    if (!parse(*text, d, out, error)) {
        eng::Log::write("deploy settings: " + path + ": " + error + "; the built-in settings stay");
        return d;
    }
    return out;
}

const DeploySettings& DeploySettings::current() { return currentRef(); }
// Assigns into the existing object, so a reference obtained earlier from current() stays valid and
// shows the new values.
void DeploySettings::use(const DeploySettings& s) { currentRef() = s; }
