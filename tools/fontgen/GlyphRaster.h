#pragma once
#include <cstdint>
#include <vector>

typedef struct _TTF_Font TTF_Font;

// One glyph as white fill over a near-black outline, trimmed to its ink, with its placement
// relative to the pen position and the top of the line.
struct GlyphBitmap {
    char32_t id = 0;
    int width = 0, height = 0;
    int xOffset = 0, yOffset = 0, xAdvance = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4, straight alpha
};

class GlyphRaster {
  public:
    // `outline` is the outline width in pixels; lines are shifted down by it so the outline of the
    // tallest letters stays inside the line.
    GlyphRaster(TTF_Font* font, int outline);
    bool provides(char32_t c) const;
    GlyphBitmap render(char32_t c) const;

  private:
    TTF_Font* font_;
    int outline_;
};
