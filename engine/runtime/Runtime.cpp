#include "engine/runtime/Runtime.h"

namespace eng {
Runtime::Runtime(std::shared_ptr<Clock> clock) : clock_(std::move(clock)) {}
TimerId Runtime::setTimeout(std::int64_t, std::function<void()>) { return nextTimer_++; }
void Runtime::clearTimeout(TimerId) {}
void Runtime::runTimers() {}
std::uint64_t Runtime::onActivate(std::function<void()>) { return nextHandler_++; }
std::uint64_t Runtime::onDeactivate(std::function<void()>) { return nextHandler_++; }
void Runtime::removeLifecycleHandler(std::uint64_t) {}
void Runtime::notifyActivate() { active_ = true; }
void Runtime::notifyDeactivate() { active_ = false; }
void Runtime::setKeepAwake(bool keepAwake) { keepAwake_ = keepAwake; }
bool Runtime::openURL(const std::string&) { return false; }
std::optional<std::string> Runtime::readTextFile(const std::string&) { return std::nullopt; }
std::optional<std::string> Runtime::saveFileDialog(const std::string&, const std::string&) {
    return std::nullopt;
}
void Runtime::log(const std::string&) {}
std::string Runtime::basePath() { return "./"; }
}  // namespace eng
