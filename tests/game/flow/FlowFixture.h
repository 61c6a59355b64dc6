#pragma once
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battlefield/LevelManager.h"
#include "core/GV.h"
#include "core/Game.h"
#include "screens/ScrBase.h"
#include "screens/ScrComplete.h"
#include "screens/ScreenManager.h"
#include "support/Harness.h"

// A story screen as small as it can be: one button that leads on. It stands in for the real
// ones in these tests, so that the flow is tested whichever of them the build has.
struct StandInStory : ScrBase {
    StandInStory(std::string name, std::string next) : name_(std::move(name)), next_(std::move(next)) {}
    void draw() override {
        btn_ = std::make_shared<eng::Quad>(100, 60, 0x445566);
        btn_->x = 300;
        btn_->y = 200;
        addChild(btn_);
        nameButton("skip", btn_);
    }
    void activation() override {
        ScrBase::activation();
        btn_->addEventListener(eng::Event::TOUCH, [this](eng::Event& e) {
            auto* te = dynamic_cast<eng::TouchEvent*>(&e);
            if (!te || !te->getTouch(btn_.get(), eng::TouchPhase::Ended)) return;
            btn_->removeAllEventListeners();
            GV::SM->transition_screen(next_);
        });
    }
    std::string screenName() const override { return name_; }
    std::string name_, next_;
    std::shared_ptr<eng::Quad> btn_;
};

// The game booted at the title on a save folder that a test may hand to a second boot, with
// stand-ins for the story screens and the services' calls recorded.
struct FlowTest : ::testing::Test {
    std::unique_ptr<Harness> h;
    std::string store;
    std::vector<std::string> calls;  // "unlockAchievement 1", "submitScore 200", "trySaveGame 0"

    static constexpr const char* kStories[] = {"Intro", "Intro2", "End"};

    void SetUp() override {
        ScrComplete::onServiceCall = [this](const std::string& c, int n) {
            calls.push_back(c + " " + std::to_string(n));
        };
        std::string tmpl =
            (std::filesystem::temp_directory_path() / "sc-flow-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        store = tmpl;
        boot();
    }
    void TearDown() override {
        h.reset();
        ScrComplete::onServiceCall = nullptr;
        for (const char* n : kStories) ScreenManager::unregisterScreen(n);
        std::error_code ec;
        std::filesystem::remove_all(store, ec);
    }
    // A (new) start of the game on the same save folder.
    void boot(Harness::Options o = {}) {
        h.reset();
        o.storeDir = store;
        h = std::make_unique<Harness>(o);
        // After the start-up's own registrations, so these stand-ins win whatever the build has.
        for (const char* n : kStories)
            ScreenManager::registerScreen(n, [n] { return std::make_shared<StandInStory>(n, "Map"); });
    }
    std::string shown() const {
        const std::string o = GV::SM->overlayName();
        return o.empty() ? GV::SM->screenName() : o;
    }
    // Steps until no fade runs.
    void settle() {
        for (int i = 0; i < 300 && GV::SM->transitionRunning(); ++i) h->step();
    }
    // Presses a named button and lets what it starts finish.
    void press(const std::string& name) {
        ASSERT_TRUE(h->press(name)) << name << " is not shown on " << shown();
        h->step();
        settle();
    }
    // The level manager ending the running mission as won, with seconds left on the clock.
    void win(int secondsLeft) {
        GV::LM->_t = secondsLeft;
        GV::LM->_isMission = false;
        GV::SM->open_screen("Complete");
    }
    void lose() {
        GV::LM->_isMission = false;
        GV::SM->open_screen("Fail");
    }
    // From the result overlay, once its panels have arrived, a tap on its board.
    void leaveResult() {
        const std::string over = shown();
        h->stepSeconds(1.1);
        press(over + ".board");
    }
};
