#pragma once
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "DevSwitches.h"

namespace eng {
class Display;
class Runtime;
class StepClock;
class AudioBackend;
}  // namespace eng
class Main;

// One run of the desktop app: the game on the given platform, advanced one logic step at a time,
// with the development switches applied (direct mission, scripted input, screenshots, report).
class DevSession {
  public:
    DevSession(const DevSwitches& sw, std::shared_ptr<eng::Display> display,
               std::shared_ptr<eng::AudioBackend> audio, bool recordingAudio);
    ~DevSession();

    // Clock step, then the game's step, then the switches' work for the frame.
    void step();
    std::int64_t frame() const { return frame_; }
    bool finished() const { return sw_.frames && frame_ >= *sw_.frames; }
    eng::Runtime& runtime() { return *runtime_; }
    Main& main() { return *main_; }

    // Presses a button by name ("unit0", "Pause.continue", "card.ok") through the touch path,
    // as a tap on its centre; false when it is not shown. The keys and --input both press here.
    // `from` tags the press in the report: "key" for the desktop keys, "input" for the input file.
    bool press(const std::string& name, const char* from = "key");
    // The Back key (Escape): the shown screen's back, close or pause button, or leaving the
    // game on the title.
    void back();

    // At exit: the last screenshot and the report. False (message in error) if one failed.
    bool finish(std::string& error);
    static nlohmann::json report(std::int64_t frame);

  private:
    void deliverInputs();
    void openAskedScreens();
    DevSwitches sw_;
    std::shared_ptr<eng::Display> display_;
    std::shared_ptr<eng::AudioBackend> audio_;
    bool recording_;
    std::shared_ptr<eng::StepClock> clock_;
    std::shared_ptr<eng::Runtime> runtime_;
    std::unique_ptr<Main> main_;
    std::int64_t frame_ = 0;
    std::size_t nextInput_ = 0;
    // The named presses made (keys and --input), for the report; the latest kPressLog.
    static constexpr std::size_t kPressLog = 500;
    nlohmann::json presses_ = nlohmann::json::array();
    void logPress(const std::string& name, const std::string& from, bool pressed);
    // With SC_TRACE_SCREENS set: a line on stdout each time what is shown, or what Back
    // would press, changes (once no fade runs), so that a script driving the window knows
    // when its keys will land.
    void traceScreens();
    bool trace_ = false;
    std::string traced_;
    bool missionAsked_ = false;
    bool screenAsked_ = false, overlayAsked_ = false;
    bool shotFailed_ = false;
    bool drawEveryFrame_ = false;
    // The frames whose picture changed (the change clock moved during the step), the last of
    // them, and the clock when it was counted.
    long long framesDrawn_ = 0;
    std::int64_t lastDrawnFrame_ = 0;
    std::uint64_t countedAt_ = 0;
};
