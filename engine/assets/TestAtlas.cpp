/*
 * Paints plain shapes and box glyphs into 32-bit surfaces and saves them as a PNG plus a text file
 * that gives the rectangles. Both writers take the same path: lay out the positions, create a
 * surface to fit, clear it to transparent, then draw and describe the items in one loop. The PNG
 * is saved first and the text after it, so a failure on the text leaves the PNG on disk. The
 * sprite lists are only data for the atlas writer, and nothing here is kept between calls.
 */
#include "engine/assets/TestAtlas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/assets/PictureLibrary.h"
#include "engine/core/Log.h"

namespace eng {

namespace {
constexpr int kAtlasWidth = 256;

struct Canvas {
    SDL_Surface* s;
    // Overwrites the pixel without blending and drops anything outside the surface. The pitch
    // counts bytes and may include padding, so the row is found through a byte pointer before x
    // counts pixels.
    void put(int x, int y, std::uint32_t argb) {
        if (x < 0 || y < 0 || x >= s->w || y >= s->h) return;
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        row[x] = argb;
    }
    // A zero or negative width or height paints nothing, which the inset rectangles of very small
    // sprites rely on.
    void fill(int x, int y, int w, int h, std::uint32_t argb) {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) put(i, j, argb);
    }
};

// Halves red, green and blue and keeps alpha: 0xff40a040 becomes 0xff205020.
std::uint32_t darker(std::uint32_t argb) {
    const std::uint32_t r = ((argb >> 16) & 255) / 2, g = ((argb >> 8) & 255) / 2,
                        b = (argb & 255) / 2;
    return (argb & 0xff000000u) | (r << 16) | (g << 8) | b;
}

// Scales the alpha the colour already has. The clamp matters because the disc passes its distance
// to the edge, which is far above 1 near the centre.
std::uint32_t withAlpha(std::uint32_t argb, double coverage) {
    const auto a =
        static_cast<std::uint32_t>(((argb >> 24) & 255) * std::clamp(coverage, 0.0, 1.0));
    return (a << 24) | (argb & 0xffffff);
}

void drawSprite(Canvas& c, int ox, int oy, const TestAtlas::Sprite& sp) {
    const int w = sp.width, h = sp.height;
    switch (sp.shape) {
        case TestAtlas::Shape::Box:
            c.fill(ox, oy, w, h, sp.color);
            break;
        case TestAtlas::Shape::Disc: {
            const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    // Measured from the pixel's centre, hence the 0.5. The edge fades over one
                    // pixel: with r = 20, a distance of 19.5 gives full cover, 20 gives half
                    // (alpha 127 of 255) and 20.5 gives none.
                    const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
                    const double cover = r - d + 0.5;
                    if (cover > 0) c.put(ox + x, oy + y, withAlpha(sp.color, cover));
                }
            break;
        }
        case TestAtlas::Shape::Arrow: {
            // Points right: a shaft and a head, so turns and mirrors show.
            const int shaftH = std::max(2, h / 3), headW = std::max(2, w * 2 / 5);
            // For 64 x 32 the shaft is 10 high and the head 25 wide, so the shaft covers columns 0
            // to 38 and rows 11 to 20.
            c.fill(ox, oy + (h - shaftH) / 2, w - headW, shaftH, sp.color);
            for (int x = 0; x < headW; ++x) {
                // The head shrinks column by column: at height 32 and head width 25, half goes
                // from 16 in the first column to 0 in the last, where the minimum of 1 still draws
                // a tip.
                const int half = (h * (headW - x)) / (2 * headW);
                c.fill(ox + w - headW + x, oy + h / 2 - half, 1, std::max(1, 2 * half),
                       darker(sp.color));
            }
            c.fill(ox, oy, 2, h / 3, sp.color);  // a flag at the tail's top: shows flips
            break;
        }
        case TestAtlas::Shape::Frame: {
            c.fill(ox, oy, w, h, darker(sp.color));
            c.fill(ox + 1, oy + 1, w - 2, h - 2, sp.color);
            const int d = std::max(2, h / 3);
            const int span = std::max(1, w - 2 - d);
            // The dot travels from the left border to the right one. For 48 x 24 and 12 frames it
            // is 8 wide with a span of 38, so x runs from 1 to 39 and the last dot ends just
            // inside the border. A single frame stays at the left and avoids dividing by zero.
            const int x = ox + 1 + (sp.frames > 1 ? span * sp.frame / (sp.frames - 1) : 0);
            c.fill(x, oy + (h - d) / 2, d, d, 0xff000000u);
            break;
        }
        case TestAtlas::Shape::Button: {
            const std::uint32_t edge = darker(sp.color);
            // The three overlapping rectangles leave three pixels clear at each corner, which
            // rounds the button.
            c.fill(ox + 2, oy, w - 4, h, edge);
            c.fill(ox, oy + 2, w, h - 4, edge);
            c.fill(ox + 1, oy + 1, w - 2, h - 2, edge);
            c.fill(ox + 3, oy + 3, w - 6, h - 6, sp.color);
            // The highlight sets one bit in each colour channel. Unlike an addition, this cannot
            // carry into the next channel: 0xff40a040 becomes 0xff40e040.
            c.fill(ox + 4, oy + 3, w - 8, std::max(1, (h - 6) / 3), sp.color | 0xff404040u);
            break;
        }
    }
}

bool writeText(const std::string& path, const std::string& text) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "wb");
    if (!rw) return false;
    const bool ok = SDL_RWwrite(rw, text.data(), 1, text.size()) == text.size();
    // The close comes first in the condition so that it runs even after a short write. Its result
    // counts too, since buffered data may only fail to reach the disk then.
    return SDL_RWclose(rw) == 0 && ok;
}

std::string joinPath(const std::string& folder, const std::string& file) {
    if (folder.empty()) return file;
    return folder.back() == '/' ? folder + file : folder + "/" + file;
}

// Enough for text inside double-quoted attributes, the only place it is used; an apostrophe needs
// no escape there.
std::string xmlEscape(const std::string& s) {
    std::string o;
    for (char ch : s) {
        switch (ch) {
            case '&':
                o += "&amp;";
                break;
            case '<':
                o += "&lt;";
                break;
            case '>':
                o += "&gt;";
                break;
            case '"':
                o += "&quot;";
                break;
            default:
                o += ch;
        }
    }
    return o;
}

}  // namespace

bool TestAtlas::writeAtlas(const std::string& folder, const std::string& name,
                           const std::vector<Sprite>& sprites) {
    // Shelf packing, in the given order.
    struct Placed {
        int x, y;
    };
    std::vector<Placed> at;
    int x = 0, y = 0, shelf = 0;
    for (const Sprite& s : sprites) {
        // A sprite may end exactly at the right edge. The x > 0 test keeps one wider than the
        // atlas from opening a new shelf when the current one is still empty. With the demo
        // sprites x reaches 222, so the first button moves to y = 41, below the 40 px disc.
        if (x > 0 && x + s.width > kAtlasWidth) {
            x = 0;
            y += shelf + 1;
            shelf = 0;
        }
        at.push_back({x, y});
        x += s.width + 1;
        shelf = std::max(shelf, s.height);
    }
    // The last shelf has not been added to y yet. The demo sprites end with a shelf at 132 that is
    // 24 high, giving 156; an empty list still gets a one-pixel-high image.
    const int height = std::max(1, y + shelf);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kAtlasWidth, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        Log::write(std::string("TestAtlas: no surface: ") + SDL_GetError());
        return false;
    }
    SDL_FillRect(surface, nullptr, 0);
    Canvas canvas{surface};
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TextureAtlas imagePath=\""
        << xmlEscape(name) << ".png\">\n";
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const Sprite& s = sprites[i];
        drawSprite(canvas, at[i].x, at[i].y, s);
        xml << "  <SubTexture name=\"" << xmlEscape(s.name) << "\" x=\"" << at[i].x << "\" y=\""
            << at[i].y << "\" width=\"" << s.width << "\" height=\"" << s.height << "\"";
        // pivotX alone decides whether both attributes are written.
        if (s.pivotX >= 0) xml << " pivotX=\"" << s.pivotX << "\" pivotY=\"" << s.pivotY << "\"";
        xml << "/>\n";
    }
    xml << "</TextureAtlas>\n";
    const std::string png = joinPath(folder, name + ".png");
    std::string why;
    const bool ok = PictureLibrary::savePNG(surface, png, &why);
    SDL_FreeSurface(surface);
    if (!ok) {
        Log::write("TestAtlas: cannot write " + png + ": " + why);
        return false;
    }
    const std::string xmlPath = joinPath(folder, name + ".xml");
    if (!writeText(xmlPath, xml.str())) {
        Log::write("TestAtlas: cannot write " + xmlPath);
        return false;
    }
    return true;
}

std::vector<TestAtlas::Sprite> TestAtlas::demoSprites() {
    // The values after the shape are frame, frames, pivotX and pivotY. The disc and the arrow turn
    // about their centres; the others keep the negative default and get no pivot.
    std::vector<Sprite> v = {
        {"red", 32, 32, 0xffff0000u, Shape::Box},
        {"green", 32, 32, 0xff00c000u, Shape::Box},
        {"blue", 32, 32, 0xff0040ffu, Shape::Box},
        {"white", 16, 16, 0xffffffffu, Shape::Box},
        {"disc", 40, 40, 0xffffc020u, Shape::Disc, 0, 1, 20, 20},
        {"arrow", 64, 32, 0xff30a0ffu, Shape::Arrow, 0, 1, 32, 16},
        {"btn_up", 120, 40, 0xff40a040u, Shape::Button},
        {"btn_down", 120, 40, 0xff207020u, Shape::Button},
    };
    constexpr int kFrames = 12;
    for (int i = 0; i < kFrames; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "walk%04d", i);
        // Each frame its own colour as well, so a frame can be told from its pixels.
        const std::uint32_t r = 40 + i * 16, g = 200 - i * 10;
        // Red climbs from 40 to 216 and green falls from 200 to 90, so both fit in their 8 bits;
        // more frames could spill into the neighbouring channel.
        v.push_back(
            {name, 48, 24, 0xff000000u | (r << 16) | (g << 8) | 0x40u, Shape::Frame, i, kFrames});
    }
    return v;
}

std::vector<TestAtlas::Sprite> TestAtlas::otherSprites(const std::string& prefix) {
    std::vector<Sprite> v = demoSprites();
    for (Sprite& s : v) {
        s.name = prefix + s.name;
        // Inverts the colour and keeps alpha: red 0xffff0000 becomes 0xff00ffff. Sizes and order
        // are unchanged, so both lists pack to the same positions.
        s.color = (s.color & 0xff000000u) | (~s.color & 0x00ffffffu);
    }
    return v;
}

bool TestAtlas::writeFont(const std::string& folder, const std::string& name) {
    constexpr int kCell = 14, kGlyphW = 10, kGlyphH = 14, kPageW = 256, kCols = kPageW / kCell;
    std::vector<char32_t> chars;
    for (char32_t c = 32; c < 127; ++c) chars.push_back(c);
    for (char32_t c = 0x410; c <= 0x44f; ++c) chars.push_back(c);
    chars.push_back(0x401);
    chars.push_back(0x451);
    // Rounds up: 95 ASCII characters, 64 letters and the 2 outside that run make 161, which at 18
    // columns needs 9 rows, a page 126 high.
    const int rows = int(chars.size() + kCols - 1) / kCols;
    SDL_Surface* page =
        SDL_CreateRGBSurfaceWithFormat(0, kPageW, rows * kCell, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!page) {
        Log::write(std::string("TestAtlas: no surface: ") + SDL_GetError());
        return false;
    }
    SDL_FillRect(page, nullptr, 0);
    Canvas c{page};
    std::ostringstream fnt;
    fnt << "info face=\"Test Boxes\" size=16 bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 "
           "smooth=0 aa=1 padding=0,0,0,0 spacing=1,1 outline=0\n";
    fnt << "common lineHeight=20 base=16 scaleW=" << kPageW << " scaleH=" << rows * kCell
        << " pages=1 packed=0\n";
    fnt << "page id=0 file=\"" << name << "_0.png\"\n";
    fnt << "chars count=" << chars.size() << "\n";
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const char32_t ch = chars[i];
        const int gx = int(i % kCols) * kCell, gy = int(i / kCols) * kCell;
        const bool space = ch == U' ';
        if (!space) {
            // A box outline with a mark that differs by code point, so letters are not all alike.
            c.fill(gx, gy, kGlyphW, 1, 0xffffffffu);
            c.fill(gx, gy + kGlyphH - 1, kGlyphW, 1, 0xffffffffu);
            c.fill(gx, gy, 1, kGlyphH, 0xffffffffu);
            c.fill(gx + kGlyphW - 1, gy, 1, kGlyphH, 0xffffffffu);
            // The product wraps at 32 bits and its top 8 bits choose the squares. For 'A' (65)
            // they are 44, so bits 2, 3 and 5 are set.
            const int bits = int(ch * 2654435761u >> 24);
            for (int b = 0; b < 8; ++b) {
                // Bits fill two columns and four rows from the top left: bit 5 lands in the right
                // column, third row.
                if (bits & (1 << b))
                    c.fill(gx + 2 + (b % 2) * 3, gy + 2 + (b / 2) * 3, 3, 3, 0xffffffffu);
            }
        }
        // The space has an empty rectangle but still advances by 11 like the rest.
        fnt << "char id=" << std::uint32_t(ch) << " x=" << gx << " y=" << gy
            << " width=" << (space ? 0 : kGlyphW) << " height=" << (space ? 0 : kGlyphH)
            << " xoffset=0 yoffset=2 xadvance=" << (kGlyphW + 1) << " page=0 chnl=15\n";
    }
    fnt << "kernings count=0\n";
    // Must match the file name in the page line above, by which the font finds its picture.
    const std::string png = joinPath(folder, name + "_0.png");
    std::string why;
    const bool ok = PictureLibrary::savePNG(page, png, &why);
    SDL_FreeSurface(page);
    if (!ok) {
        Log::write("TestAtlas: cannot write " + png + ": " + why);
        return false;
    }
    const std::string path = joinPath(folder, name + ".fnt");
    if (!writeText(path, fnt.str())) {
        Log::write("TestAtlas: cannot write " + path);
        return false;
    }
    return true;
}

}  // namespace eng
