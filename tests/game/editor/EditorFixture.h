#pragma once
// Opens the level editor in the headless game and works it as a designer would: taps on cells,
// presses of its named buttons, saves through a path that answers the save dialog.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "core/GV.h"
#include "editor/ScrRedactor.h"
#include "engine/display/Stage.h"
#include "game/battlefield/LevelFixture.h"
#include "screens/ScreenManager.h"
#include "support/Harness.h"

namespace editor_test {

inline Harness::Options atWidth(int width) {
    Harness::Options o;
    if (width != 760) {
        o.desktop = false;  // a device screen of that aspect widens the design area
        o.screenW = width;
        o.screenH = 500;
    }
    return o;
}

// Hides any display for the life of the object, so the save dialog has no program to open.
struct NoDisplay {
    std::optional<std::string> display, wayland;
    NoDisplay() {
        if (const char* d = getenv("DISPLAY")) display = d;
        if (const char* w = getenv("WAYLAND_DISPLAY")) wayland = w;
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
    }
    ~NoDisplay() {
        if (display) setenv("DISPLAY", display->c_str(), 1);
        if (wayland) setenv("WAYLAND_DISPLAY", wayland->c_str(), 1);
    }
    NoDisplay(const NoDisplay&) = delete;
    NoDisplay& operator=(const NoDisplay&) = delete;
};

struct Editor {
    std::unique_ptr<Harness> h;
    std::shared_ptr<ScrRedactor> ed;

    explicit Editor(int width = 760) : h(std::make_unique<Harness>(atWidth(width))) {}
    explicit Editor(const Harness::Options& o) : h(std::make_unique<Harness>(o)) {}

    // Opens the editor on mission m; `level`, when given, replaces the packed record first.
    ScrRedactor& open(int m, const fixture::Level* level = nullptr) {
        if (level) fixture::injectLevel(m, *level);
        GV::mission = m;
        GV::episode = m / 10;
        GV::SM->new_screen("Redactor");
        ed = std::dynamic_pointer_cast<ScrRedactor>(GV::SM->screen);
        EXPECT_TRUE(ed) << "the editor is the screen named Redactor";
        return *ed;
    }

    // The centre of the cell at screen column sc (0 = the leftmost on screen) and level row r;
    // the editor's cells are 36 px.
    static double cellX(int sc) { return 36 * sc + 18; }
    static double cellY(int r) { return GV::grY - 36 * 8 + 36 * r + 18; }
    void tapCell(int sc, int r) { h->tap(cellX(sc), cellY(r)); }

    // Taps the centre of a named button ("lay3", "save", "tile5", "enemy2" ...).
    bool press(const std::string& name) {
        const auto buttons = ed->namedButtons();
        auto it = buttons.find(name);
        if (it == buttons.end()) return false;
        const eng::Rect r = it->second->getBounds(nullptr);
        h->tap(r.x + r.width / 2, r.y + r.height / 2);
        return true;
    }
    void press(const std::string& name, int times) {
        for (int i = 0; i < times; ++i) ASSERT_TRUE(press(name)) << name;
    }

    LevelRecord saved() const {
        std::string err;
        auto r = LevelRecord::fromText(ed->levelText(), &err);
        EXPECT_TRUE(r) << "the game refuses the editor's level: " << err;
        return r ? *r : LevelRecord();
    }
    int items(int k) const { return ed->layer(k).numChildren(); }
};

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace editor_test
