// Makes the game's bitmap font: <assetsDir>/font/font.fnt and its page font_0.png.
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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return fail("usage: sc_gen_font <assetsDir>");
    const std::filesystem::path dir = std::filesystem::path(argv[1]) / "font";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) return fail("cannot create " + dir.string() + ": " + ec.message());

    if (TTF_Init() != 0) return fail(TTF_GetError());
    TTF_Font* font = TTF_OpenFont(kFontFile, kSize);
    if (!font) return fail(std::string("cannot open ") + kFontFile + ": " + TTF_GetError());
    TTF_SetFontHinting(font, TTF_HINTING_NORMAL);
    TTF_SetFontKerning(font, 1);

    GlyphRaster raster(font, kOutline);
    std::vector<char32_t> set;
    std::vector<GlyphBitmap> glyphs;
    for (char32_t c : glyphSet()) {
        if (!raster.provides(c)) {
            std::fprintf(stderr, "sc_gen_font: the font has no U+%04X, skipped\n", unsigned(c));
            continue;
        }
        set.push_back(c);
        glyphs.push_back(raster.render(c));
    }

    std::vector<KerningPair> kerning;
    for (char32_t a : set) {
        for (char32_t b : set) {
            const int k = TTF_GetFontKerningSizeGlyphs32(font, a, b);
            if (k != 0) kerning.push_back({a, b, k});
        }
    }

    FontPage::Info info;
    info.face = "DejaVu Sans Bold";
    info.size = kSize;
    info.outline = kOutline;
    info.base = TTF_FontAscent(font) + kOutline;
    info.lineHeight = TTF_FontLineSkip(font) + 2 * kOutline;
    TTF_CloseFont(font);
    TTF_Quit();

    FontPage page;
    std::string err;
    if (!page.pack(std::move(glyphs), 512, 2048, &err)) return fail(err);
    if (!page.writePng((dir / "font_0.png").string(), &err)) return fail(err);
    std::ofstream out(dir / "font.fnt", std::ios::binary);
    out << page.descriptor(info, "font_0.png", kerning);
    if (!out) return fail("cannot write " + (dir / "font.fnt").string());
    return 0;
}
