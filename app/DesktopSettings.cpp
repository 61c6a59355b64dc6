/*
 * Keeps the desktop window's place in a JSON file. Loading accepts the file whole or not at all,
 * after each number has been checked against its range; saving writes the same five keys that
 * loading asks for.
 */
#include "DesktopSettings.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/core/OutsideInput.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/KeyValueStore.h"

namespace {
// Far beyond any desktop, small enough that no arithmetic on it overflows.
constexpr int kMaxCoordinate = 100000;

// Leaves out untouched unless the key holds an integer from lo to hi. The value is compared as
// long long before it is narrowed, so 5000000000 is refused instead of wrapping into the int
// range.
bool readInt(const nlohmann::json& j, const char* key, int lo, int hi, int& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return false;
    const auto v = it->get<long long>();
    if (v < lo || v > hi) return false;
    out = static_cast<int>(v);
    return true;
}
}  // namespace

std::string DesktopSettings::defaultPath() {
    return eng::KeyValueStore::prefPath("StrikeColumn", "StrikeColumn") + "desktop.json";
}

DesktopSettings DesktopSettings::load(const std::string& path) {
    DesktopSettings d;
    // What a write cut off by a crash left beside the file.
    eng::removeStaleTemporaries(path);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return d;
    auto text = eng::AssetManager::readFile(path);
    const nlohmann::json j = text ? eng::parseJson(*text) : nlohmann::json();
    // Values are read into a second object: if y is bad after x was taken, s is dropped and the
    // untouched defaults in d go back.
    DesktopSettings s;
    const bool ok = j.is_object() && readInt(j, "x", -kMaxCoordinate, kMaxCoordinate, s.x) &&
                    readInt(j, "y", -kMaxCoordinate, kMaxCoordinate, s.y) &&
                    readInt(j, "w", 0, kMaxCoordinate, s.w) &&
                    readInt(j, "h", 0, kMaxCoordinate, s.h) && j.contains("fullscreen") &&
                    j["fullscreen"].is_boolean();
    if (!ok) {
        eng::Log::write("Desktop settings: " + path +
                        " does not decode; the window starts with its defaults");
        return d;
    }
    s.fullscreen = j["fullscreen"].get<bool>();
    return s;
}

bool DesktopSettings::save(const std::string& path) const {
    const nlohmann::json j = {{"x", x}, {"y", y}, {"w", w}, {"h", h}, {"fullscreen", fullscreen}};
    std::string why;
    if (!eng::writeFileAtomically(path, j.dump(1) + "\n", &why)) {
        eng::Log::write("Desktop settings: " + why);
        return false;
    }
    return true;
}
