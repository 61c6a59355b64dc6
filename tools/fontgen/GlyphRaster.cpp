#include "GlyphRaster.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace {
// Same near-black as every outline in the game's art.
constexpr std::uint8_t kOutR = 0x1d, kOutG = 0x1f, kOutB = 0x1a;
constexpr double kOutOpacity = 0.95;
}  // namespace

GlyphRaster::GlyphRaster(TTF_Font* font, int outline) : font_(font), outline_(outline) {}

bool GlyphRaster::provides(char32_t c) const {
    return TTF_GlyphIsProvided32(font_, c) != 0;
}

GlyphBitmap GlyphRaster::render(char32_t c) const {
    GlyphBitmap g;
    g.id = c;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    TTF_GlyphMetrics32(font_, c, &minx, &maxx, &miny, &maxy, &adv);
    // The outline would touch the next letter's fill at the font's own advance.
    g.xAdvance = adv;

    SDL_Surface* raw = TTF_RenderGlyph32_Blended(font_, c, SDL_Color{255, 255, 255, 255});
    if (!raw) return g;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return g;

    // A canvas with room for the outline on every side. The rendered surface starts at the pen
    // position, or at the glyph's left edge when that lies left of the pen.
    const int p = outline_ + 1;  // the rim of the disc reaches one pixel further
    const int cw = s->w + 2 * p, ch = s->h + 2 * p;
    std::vector<float> fill(std::size_t(cw) * ch, 0.f), out(std::size_t(cw) * ch, 0.f);
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x)
            fill[std::size_t(y + p) * cw + x + p] = row[x * 4 + 3] / 255.f;
    }
    SDL_FreeSurface(s);

    // Outline: the fill dilated by a disc, solid out to `outline` pixels, with a soft rim.
    const float r = float(outline_) + 1.f;
    for (int y = 0; y < ch; ++y) {
        for (int x = 0; x < cw; ++x) {
            float best = 0.f;
            for (int dy = -p; dy <= p; ++dy) {
                const int yy = y + dy;
                if (yy < 0 || yy >= ch) continue;
                for (int dx = -p; dx <= p; ++dx) {
                    const int xx = x + dx;
                    if (xx < 0 || xx >= cw) continue;
                    const float w = std::clamp(r - std::sqrt(float(dx * dx + dy * dy)), 0.f, 1.f);
                    best = std::max(best, fill[std::size_t(yy) * cw + xx] * w);
                }
            }
            out[std::size_t(y) * cw + x] = best * float(kOutOpacity);
        }
    }

    int x0 = cw, x1 = -1, y0 = ch, y1 = -1;
    for (int y = 0; y < ch; ++y)
        for (int x = 0; x < cw; ++x)
            if (out[std::size_t(y) * cw + x] > 0.f || fill[std::size_t(y) * cw + x] > 0.f) {
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y),
                y1 = std::max(y1, y);
            }
    if (x1 < 0) return g;  // a space

    g.width = x1 - x0 + 1;
    g.height = y1 - y0 + 1;
    g.xOffset = x0 - p + std::min(minx, 0);
    g.yOffset = y0 - p + outline_;  // lines are shifted down by the outline width
    g.rgba.assign(std::size_t(g.width) * g.height * 4, 0);
    for (int y = 0; y < g.height; ++y) {
        for (int x = 0; x < g.width; ++x) {
            const std::size_t i = std::size_t(y + y0) * cw + x + x0;
            const float af = fill[i], ao = out[i];
            const float a = af + ao * (1.f - af);
            std::uint8_t* px = &g.rgba[(std::size_t(y) * g.width + x) * 4];
            if (a <= 0.f) {  // keep the outline colour so filtering does not pull in black
                px[0] = kOutR, px[1] = kOutG, px[2] = kOutB;
                continue;
            }
            auto mix = [&](std::uint8_t dark) {
                return std::uint8_t(std::lround((255.f * af + dark * ao * (1.f - af)) / a));
            };
            px[0] = mix(kOutR);
            px[1] = mix(kOutG);
            px[2] = mix(kOutB);
            px[3] = std::uint8_t(std::lround(a * 255.f));
        }
    }
    return g;
}
