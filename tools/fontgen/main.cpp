// Makes the game's bitmap font: <assetsDir>/font/font.fnt and its page font_0.png, and the
// same at twice the pixels for dense screens: font@2x.fnt and font@2x_0.png.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "FontPage.h"
#include "GlyphRaster.h"

namespace {

constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr int kSize = 32;
constexpr int kOutline = 2;

// Latin, Cyrillic (with Ё/ё and the rest of the basic block) and the typographic marks that
// Russian and English texts use.
std::vector<char32_t> glyphSet() {
    std::vector<char32_t> s;
    for (char32_t c = 0x20; c <= 0x7e; ++c) s.push_back(c);
    for (char32_t c : {0xa0, 0xa9, 0xab, 0xb0, 0xb7, 0xbb, 0xd7}) s.push_back(c);
    for (char32_t c = 0x400; c <= 0x45f; ++c) s.push_back(c);
    for (char32_t c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201c, 0x201d, 0x201e, 0x2022, 0x2026,
                       0x2116, 0x2122, 0xfffd})
        s.push_back(c);
    return s;
}

int fail(const std::string& what) {
    std::fprintf(stderr, "sc_gen_font: %s\n", what.c_str());
    return 1;
}

// The metrics text is laid out with, in design pixels; the 2x font keeps them exactly doubled so
// a line is as wide on a dense screen as on a plain one.
struct Layout {
    std::vector<char32_t> set;
    std::vector<int> advances;  // by position in set
    std::vector<KerningPair> kerning;
    int base = 0, lineHeight = 0;
};

// Rasterises the font at `scale` texels per design pixel into <dir>/<stem>.fnt and its page.
// At 1x it measures the layout into `layout`; at other scales it takes the layout from there.
int writeFont(const std::filesystem::path& dir, const std::string& stem, int scale,
              Layout& layout) {
    TTF_Font* font = TTF_OpenFont(kFontFile, kSize * scale);
    if (!font) return fail(std::string("cannot open ") + kFontFile + ": " + TTF_GetError());
    TTF_SetFontHinting(font, TTF_HINTING_NORMAL);
    TTF_SetFontKerning(font, 1);

    const bool measure = scale == 1;
    GlyphRaster raster(font, kOutline * scale);
    std::vector<GlyphBitmap> glyphs;
    if (measure) {
        for (char32_t c : glyphSet()) {
            if (!raster.provides(c)) {
                std::fprintf(stderr, "sc_gen_font: the font has no U+%04X, skipped\n", unsigned(c));
                continue;
            }
            layout.set.push_back(c);
        }
    }
    for (std::size_t i = 0; i < layout.set.size(); ++i) {
        glyphs.push_back(raster.render(layout.set[i]));
        if (measure)
            layout.advances.push_back(glyphs.back().xAdvance);
        else
            glyphs.back().xAdvance = layout.advances[i] * scale;
    }

    std::vector<KerningPair> kerning;
    if (measure) {
        for (char32_t a : layout.set) {
            for (char32_t b : layout.set) {
                const int k = TTF_GetFontKerningSizeGlyphs32(font, a, b);
                if (k != 0) layout.kerning.push_back({a, b, k});
            }
        }
        layout.base = TTF_FontAscent(font) + kOutline;
        layout.lineHeight = TTF_FontLineSkip(font) + 2 * kOutline;
    }
    for (KerningPair k : layout.kerning) {
        k.amount *= scale;
        kerning.push_back(k);
    }
    TTF_CloseFont(font);

    FontPage::Info info;
    info.face = "DejaVu Sans Bold";
    info.size = kSize * scale;
    info.outline = kOutline * scale;
    info.base = layout.base * scale;
    info.lineHeight = layout.lineHeight * scale;

    FontPage page;
    std::string err;
    if (!page.pack(std::move(glyphs), 512 * scale, 2048, &err)) return fail(err);
    const std::string pageFile = stem + "_0.png";
    if (!page.writePng((dir / pageFile).string(), &err)) return fail(err);
    std::ofstream out(dir / (stem + ".fnt"), std::ios::binary);
    out << page.descriptor(info, pageFile, kerning);
    if (!out) return fail("cannot write " + (dir / (stem + ".fnt")).string());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return fail("usage: sc_gen_font <assetsDir>");
    const std::filesystem::path dir = std::filesystem::path(argv[1]) / "font";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) return fail("cannot create " + dir.string() + ": " + ec.message());

    if (TTF_Init() != 0) return fail(TTF_GetError());
    Layout layout;
    int rc = writeFont(dir, "font", 1, layout);
    // Dense screens: the same font at twice the pixels.
    if (rc == 0) rc = writeFont(dir, "font@2x", 2, layout);
    TTF_Quit();
    return rc;
}
