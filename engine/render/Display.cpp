#include "engine/render/Display.h"

namespace eng {
RenderStats Display::render() { return {}; }
void Display::setStageSize(int, int) {}

WindowDisplay::WindowDisplay(const std::string&, int, int, int, int) {}
WindowDisplay::~WindowDisplay() = default;
void WindowDisplay::outputSize(int* w, int* h) const { *w = 0; *h = 0; }
bool WindowDisplay::saveScreenshot(const std::string&) { return false; }
void WindowDisplay::present() {}

HeadlessDisplay::HeadlessDisplay(int, int, int, int) {}
HeadlessDisplay::~HeadlessDisplay() = default;
void HeadlessDisplay::outputSize(int* w, int* h) const { *w = 0; *h = 0; }
bool HeadlessDisplay::saveScreenshot(const std::string&) { return false; }
std::uint32_t HeadlessDisplay::pixel(int, int) const { return 0; }
}  // namespace eng
