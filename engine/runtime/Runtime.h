#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/Clock.h"

namespace eng {

using TimerId = std::uint64_t;

// Where the save dialog opens, and what happens without one.
struct SaveOptions {
    // Where the dialog opens, and where the file goes when there is no dialog program.
    // Empty: the user's documents folder (else the home folder).
    std::string folder;
    // Without a dialog program: replace a file of the same name in the folder (the loose
    // levels of the development build) rather than write "name (2).ext" beside it. The
    // dialog itself always asks before it replaces a file.
    bool replace = false;
};

// The application runtime as the game sees it: the millisecond counter, one-shot timers,
// activation and deactivation, the idle mode, the screen, URLs, loose files, a save dialog and
// the debug log. Nothing here reads a clock by itself: the counter is the injected Clock.
class Runtime {
public:
    explicit Runtime(std::shared_ptr<Clock> clock);
    virtual ~Runtime() = default;

    std::int64_t getTimer() const { return clock_->now(); }
    Clock& clock() { return *clock_; }

    // One-shot timer on the runtime's counter; fires from runTimers().
    TimerId setTimeout(std::int64_t ms, std::function<void()> fn);
    void clearTimeout(TimerId id);
    void runTimers();  // the loop calls it every step; fires due timers in due order
    std::size_t pendingTimers() const { return timers_.size(); }

    // Lifecycle. The platform calls notify*; the game registers handlers.
    std::uint64_t onActivate(std::function<void()> fn);
    std::uint64_t onDeactivate(std::function<void()> fn);
    void removeLifecycleHandler(std::uint64_t id);
    void notifyActivate();
    void notifyDeactivate();
    bool active() const { return active_; }

    // Idle mode: true keeps the screen on (screen saver disabled).
    virtual void setKeepAwake(bool keepAwake);
    bool keepAwake() const { return keepAwake_; }

    int screenWidth = 760;
    int screenHeight = 500;
    bool isDesktop = true;

    virtual bool openURL(const std::string& url);
    // Set by tests and headless runs: opened addresses go here instead of the system's browser.
    std::function<bool(const std::string&)> urlOpener;
    // A loose text file (relative paths from the executable's folder); nullopt if unreadable.
    virtual std::optional<std::string> readTextFile(const std::string& path);
    // Desktop: offers the file for saving (zenity if present, else the folder of the options)
    // and returns the path written, or nullopt. The file is written whole or not at all.
    virtual std::optional<std::string> saveFileDialog(const std::string& defaultName,
                                                      const std::string& content,
                                                      const SaveOptions& options = {});
    // A path that answers the save dialog (tests and tools): no dialog opens, the file is
    // written there, replacing what was there.
    std::string saveAnswer;
    virtual void collectMemory() {}
    // Leaves the game, as Back on the title does: the desktop closes its window (the loop ends
    // and saves what it keeps), a phone sends the game to the background without ending it.
    // Unset: nothing happens.
    std::function<void()> leave;
    void log(const std::string& line);

    // Folder of the executable (SDL_GetBasePath), with a trailing slash.
    static std::string basePath();

private:
    std::shared_ptr<Clock> clock_;
    struct Timer {
        std::int64_t due;
        TimerId id;
        std::function<void()> fn;
    };
    std::vector<Timer> timers_;
    TimerId nextTimer_ = 1;
    std::map<std::uint64_t, std::function<void()>> activate_, deactivate_;
    std::uint64_t nextHandler_ = 1;
    bool active_ = true;
    bool keepAwake_ = false;
};

}  // namespace eng
