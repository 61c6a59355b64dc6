// A bitmap font descriptor: its pages, then the glyphs and kerning it gives.
#include <map>

#include "FuzzCommon.h"
#include "engine/text/BitmapFont.h"
#include "engine/textures/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quiet();
    const std::string text = fuzz::text(data, size);
    std::map<std::string, eng::TexturePtr> pages;
    // Each page the descriptor names gets a 256 x 256 texture with no source, so parse has its
    // page map without a picture being read or decoded.
    for (const std::string& page : eng::BitmapFont::pageFiles(text)) {
        auto t = std::make_shared<eng::Texture>();
        t->name = page;
        t->region = {0, 0, 256, 256};
        t->width = t->height = 256;
        pages[page] = t;
    }
    std::string error;
    auto font = eng::BitmapFont::parse(text, pages, &error);
    // Lookups run only on a font that parse built; a refused descriptor gives none and the input
    // ends here.
    if (font) {
        for (char32_t c : {U'A', U'я', U' ', U'0'}) (void)font->glyph(c);
        (void)font->kerning(U'A', U'V');
    }
    return 0;
}
