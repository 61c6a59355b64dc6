#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/display/Button.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/events/EventDispatcher.h"
#include "engine/text/TextField.h"

// The building blocks the menu screens share: pictures by name, plain buttons, labels in the
// game's font, the tiled camouflage backdrop, olive panels, and the listeners a screen attaches
// in its activation and takes off in its deactivation.
class ScreenArt {
  public:
    static constexpr std::uint32_t kWhite = 0xffffff;
    static constexpr std::uint32_t kYellow = 0xf2c230;
    static constexpr std::uint32_t kPanel = 0x2e3524;
    static constexpr std::uint32_t kBevel = 0x6f7d4a;

    static eng::TexturePtr tex(const std::string& name);
    static std::shared_ptr<eng::Image> image(const std::string& texture);
    // A button from one up-state picture, pivot at its centre, placed at (x, y).
    static std::shared_ptr<eng::Button> button(const std::string& texture, double x, double y);
    // A text field in "FONT", not touchable, its box's top-left corner at (x, y).
    static std::shared_ptr<eng::TextField> label(double x, double y, double w, double h,
                                                 double size, std::uint32_t color);
    // A dark rectangle over the whole screen, then copies of the texture in rows of 189 px
    // from the top-left corner, at most 20 of them.
    static void backdrop(eng::DisplayObjectContainer& into, const std::string& texture,
                         std::uint32_t color = 0x151812);
    // An olive panel with its bevel, its top-left corner at (x, y).
    static void panel(eng::DisplayObjectContainer& into, double x, double y, double w, double h);
    static void click();  // the sound of every menu button

    // Listeners attached together and taken off together.
    class Handlers {
      public:
        void on(const std::shared_ptr<eng::EventDispatcher>& d, const std::string& type,
                eng::EventDispatcher::Listener fn);
        void clear();
        bool empty() const { return list_.empty(); }
        ~Handlers() { clear(); }

      private:
        struct Entry {
            std::weak_ptr<eng::EventDispatcher> target;
            std::string type;
            eng::ListenerId id;
        };
        std::vector<Entry> list_;
    };
};
