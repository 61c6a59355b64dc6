#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// Small generated content for tests, the demo scene and benchmarks, so none of them depends on
// the game's art: simple shapes drawn into a surface and written as an atlas (PNG + XML), and a
// font of box glyphs (BMFont text + PNG page).
class TestAtlas {
  public:
    enum class Shape { Box, Disc, Arrow, Frame, Button };
    struct Sprite {
        std::string name;
        int width = 16, height = 16;
        std::uint32_t color = 0xffffffff;  // 0xAARRGGBB
        Shape shape = Shape::Box;
        int frame = 0, frames = 1;        // Frame: which of how many (a dot walks along)
        double pivotX = -1, pivotY = -1;  // negative: no pivot in the XML
    };

    // Packs the sprites (1 px apart) into <folder>/<name>.png and writes <folder>/<name>.xml,
    // which names the image by imagePath. False (and a log line) on failure.
    static bool writeAtlas(const std::string& folder, const std::string& name,
                           const std::vector<Sprite>& sprites);
    // A selection that shows every shape: "red", "green", "blue", "white", "disc", "arrow",
    // "btn_up", "btn_down" and the frames "walk0000".."walk0011".
    static std::vector<Sprite> demoSprites();
    // The same names with a prefix, in other colours: a second atlas for batching checks.
    static std::vector<Sprite> otherSprites(const std::string& prefix);

    // <folder>/<name>.fnt with page <name>_0.png: ASCII and the Cyrillic letters as box glyphs
    // (size 16, line height 20). False (and a log line) on failure.
    static bool writeFont(const std::string& folder, const std::string& name);
};

}  // namespace eng
