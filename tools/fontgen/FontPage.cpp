/*
 * Arranges glyph bitmaps in rows on one page, writes that page as a PNG and describes it as BMFont
 * text. pack must succeed first: it stores the placements and page size that writePng and
 * descriptor only read. That way the image and the text agree on where each glyph lies.
 */
#include "FontPage.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstring>
#include <sstream>

namespace {
// Empty pixels between glyphs, so scaled text never samples a neighbour.
constexpr int kSpacing = 2;
}  // namespace

bool FontPage::pack(std::vector<GlyphBitmap> glyphs, int pageWidth, int maxSide,
                    std::string* error) {
    // Tallest first on shelves; ties by code point so the page is the same on every run.
    std::vector<std::size_t> order(glyphs.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (glyphs[a].height != glyphs[b].height) return glyphs[a].height > glyphs[b].height;
        return glyphs[a].id < glyphs[b].id;
    });
    placed_.clear();
    int x = kSpacing, y = kSpacing, shelf = 0;
    for (std::size_t i : order) {
        GlyphBitmap& g = glyphs[i];
        // The right margin has to stay free as well. On a 512 pixel page at x = 490, a width of 20
        // just fits (512), while 21 starts a new row.
        if (g.width > 0 && x + g.width + kSpacing > pageWidth) {
            x = kSpacing;
            y += shelf + kSpacing;
            shelf = 0;
        }
        // From here on only p.g holds the glyph, since g has been moved from. A glyph without ink,
        // such as a space, takes no room and stays at 0, 0, but keeps its entry so the descriptor
        // still carries its advance.
        Placed p{std::move(g), 0, 0};
        if (p.g.width > 0) {
            p.x = x, p.y = y;
            x += p.g.width + kSpacing;
            shelf = std::max(shelf, p.g.height);
        }
        placed_.push_back(std::move(p));
    }
    const int used = y + shelf + kSpacing;
    // The height doubles from 64 until the rows fit, and maxSide limits the rounded value: 300
    // rows give 512, and 2049 give 4096, which a limit of 2048 refuses.
    int h = 64;
    while (h < used) h *= 2;
    if (h > maxSide || pageWidth > maxSide) {
        if (error) *error = "glyphs need " + std::to_string(used) + " rows, more than a page";
        return false;
    }
    width_ = pageWidth;
    height_ = h;
    // Positions are settled by now, so the order can change to code points for the descriptor's
    // list.
    std::sort(placed_.begin(), placed_.end(),
              [](const Placed& a, const Placed& b) { return a.g.id < b.g.id; });
    return true;
}

bool FontPage::writePng(const std::string& path, std::string* error) const {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        if (error) *error = SDL_GetError();
        return false;
    }
    std::uint8_t* base = static_cast<std::uint8_t*>(s->pixels);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            std::uint8_t* px = base + y * s->pitch + x * 4;
            px[0] = 0x1d, px[1] = 0x1f, px[2] = 0x1a, px[3] = 0;
        }
    }
    for (const Placed& p : placed_) {
        for (int y = 0; y < p.g.height; ++y) {
            // Rows are found by pitch because SDL may pad them. RGBA32 means bytes in R, G, B, A
            // order on any machine, as in g.rgba, so a row copies unchanged.
            std::memcpy(base + (p.y + y) * s->pitch + p.x * 4,
                        &p.g.rgba[std::size_t(y) * p.g.width * 4], std::size_t(p.g.width) * 4);
        }
    }
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok && error) *error = IMG_GetError();
    SDL_FreeSurface(s);
    return ok;
}

std::string FontPage::descriptor(const Info& info, const std::string& pageFile,
                                 const std::vector<KerningPair>& kerning) const {
    std::ostringstream o;
    const int o2 = info.outline;
    o << "info face=\"" << info.face << "\" size=" << info.size
      << " bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=" << o2 << ','
      << o2 << ',' << o2 << ',' << o2 << " spacing=" << kSpacing << ',' << kSpacing
      << " outline=" << o2 << '\n';
    o << "common lineHeight=" << info.lineHeight << " base=" << info.base << " scaleW=" << width_
      << " scaleH=" << height_
      << " pages=1 packed=0 alphaChnl=0 redChnl=0 greenChnl=0 blueChnl=0\n";
    o << "page id=0 file=\"" << pageFile << "\"\n";
    o << "chars count=" << placed_.size() << '\n';
    for (const Placed& p : placed_) {
        // The cast makes the id print as a number: 'A' gives id=65.
        o << "char id=" << std::uint32_t(p.g.id) << " x=" << p.x << " y=" << p.y
          << " width=" << p.g.width << " height=" << p.g.height << " xoffset=" << p.g.xOffset
          << " yoffset=" << p.g.yOffset << " xadvance=" << p.g.xAdvance << " page=0 chnl=15\n";
    }
    if (!kerning.empty()) {
        o << "kernings count=" << kerning.size() << '\n';
        for (const KerningPair& k : kerning) {
            o << "kerning first=" << std::uint32_t(k.first) << " second=" << std::uint32_t(k.second)
              << " amount=" << k.amount << '\n';
        }
    }
    return o.str();
}
