#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/MySound.h"
#include "core/GV.h"
#include "core/Game.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/text/TextField.h"
#include "screens/ScrBase.h"
#include "screens/ScreenManager.h"
#include "support/Harness.h"

// The whole game booted headless at a screen width (design height 500), with helpers to reach
// the menu screens the way a player does: by pressing their buttons.
struct MenuScreenRig {
    explicit MenuScreenRig(int width = 760, std::string storeDir = "")
        : h([&] {
              Harness::Options o;
              if (width != 760) {
                  o.desktop = false;
                  o.screenW = width;
                  o.screenH = 500;
              }
              o.storeDir = std::move(storeDir);
              return o;
          }()) {}

    Harness h;
    ScreenManager& sm() { return *GV::SM; }

    // Runs frames until no fade is under way.
    void settle() {
        for (int i = 0; i < 600 && sm().transitionRunning(); ++i) h.step();
    }
    // Fades to a full screen as the game does, and waits until the fade is over.
    template <class T>
    T* show(const std::string& name) {
        sm().transition_screen(name);
        settle();
        return dynamic_cast<T*>(sm().screen.get());
    }
    // Opens an overlay; `arrive` runs frames until its board has slid in.
    template <class T>
    T* overlay(const std::string& name, bool arrive = true) {
        sm().open_screen(name);
        if (arrive) h.stepSeconds(0.25);
        return dynamic_cast<T*>(sm().screen2.get());
    }
    // Taps the centre of a named button of the overlay or, if it has none of that name, of the
    // full screen. False if no screen shows a button of that name.
    bool press(const std::string& name) {
        for (ScrBase* s : {sm().screen2.get(), sm().screen.get()}) {
            if (!s) continue;
            auto buttons = s->namedButtons();
            auto it = buttons.find(name);
            if (it == buttons.end()) continue;
            const eng::Rect r = it->second->getBounds(nullptr);
            h.tap(r.x + r.width / 2, r.y + r.height / 2);
            return true;
        }
        return false;
    }
    int played(const std::string& sound) {
        auto names = h.audio().soundsPlayed();
        return static_cast<int>(std::count(names.begin(), names.end(), sound));
    }
    // The volumes at which the effect was played, oldest first.
    std::vector<double> volumesOf(const std::string& sound) {
        std::vector<double> v;
        for (const auto& r : h.audio().records())
            if (r.kind == eng::RecordingAudio::Kind::Sound && r.name == sound) v.push_back(r.volume);
        return v;
    }
};

// Every text field under `root` whose glyphs leave its own box, and every descendant that leaves
// `area` (given in stage space), described for a failure message.
// `skip` (a full-screen cover, say) is left out.
inline std::vector<std::string> overflows(eng::DisplayObject& root, const eng::Rect& area,
                                          const eng::DisplayObject* skip = nullptr) {
    std::vector<std::string> out;
    std::function<void(eng::DisplayObject&)> walk = [&](eng::DisplayObject& o) {
        if (!o.visible || &o == skip) return;
        if (auto* t = dynamic_cast<eng::TextField*>(&o)) {
            // The font's outline may overhang a glyph's advance by up to a pixel.
            const eng::Rect g = t->textBounds();
            if (!t->text().empty() &&
                (g.x < -1 || g.y < -1 || g.x + g.width > t->boxWidth() + 1 ||
                 g.y + g.height > t->boxHeight() + 1))
                out.push_back("text \"" + t->text() + "\" runs past its box");
        }
        const eng::Rect b = o.getBounds(nullptr);
        if (b.width > 0 && (b.x < area.x - 0.5 || b.y < area.y - 0.5 ||
                            b.x + b.width > area.x + area.width + 0.5 ||
                            b.y + b.height > area.y + area.height + 0.5))
            out.push_back("an object at " + std::to_string(b.x) + "," + std::to_string(b.y) +
                          " size " + std::to_string(b.width) + "x" + std::to_string(b.height) +
                          " leaves its area");
        if (auto* c = o.asContainer())
            for (auto& child : c->children()) walk(*child);
    };
    if (auto* c = root.asContainer())
        for (auto& child : c->children()) walk(*child);
    return out;
}

// The screen widths that layouts are checked at: the design width, a 16:9 and a 19.5:9 phone.
inline const std::vector<int> kWidths = {760, 888, 1083};
