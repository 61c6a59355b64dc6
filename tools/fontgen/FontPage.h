#pragma once
#include <string>
#include <vector>

#include "GlyphRaster.h"

struct KerningPair {
    char32_t first = 0, second = 0;
    int amount = 0;
};

// Packs glyphs onto one page and writes the page PNG and the text descriptor.
class FontPage {
  public:
    struct Info {
        std::string face;
        int size = 0, lineHeight = 0, base = 0, outline = 0;
    };
    // Fails (false, with a message) when the glyphs do not fit on a page of maxSide pixels.
    bool pack(std::vector<GlyphBitmap> glyphs, int pageWidth, int maxSide, std::string* error);
    bool writePng(const std::string& path, std::string* error) const;
    std::string descriptor(const Info& info, const std::string& pageFile,
                           const std::vector<KerningPair>& kerning) const;

  private:
    struct Placed {
        GlyphBitmap g;
        int x = 0, y = 0;
    };
    std::vector<Placed> placed_;
    int width_ = 0, height_ = 0;
};
