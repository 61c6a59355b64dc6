#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/textures/Texture.h"

namespace eng {

// An AngelCode BMFont (text format) with its page textures.
class BitmapFont {
public:
    struct Glyph {
        char32_t id = 0;
        TexturePtr texture;  // region of the page
        double xOffset = 0, yOffset = 0, xAdvance = 0;
    };

    std::string name;     // face name from the file
    double size = 0;      // the font's own size ("info size"); text sizes scale from it
    double lineHeight = 0;
    double base = 0;

    const Glyph* glyph(char32_t c) const;  // nullptr if missing
    double kerning(char32_t first, char32_t second) const;
    void addGlyph(Glyph g) { glyphs_[g.id] = std::move(g); }
    void addKerning(char32_t a, char32_t b, double amount) { kerning_[key(a, b)] = amount; }

    // Parses the text format. `pages` maps the page file names of the descriptor to textures.
    // Returns nullopt (and an error message) on a malformed file. A font drawn at `scale` texels
    // per design pixel (a dense screen's font) gets every metric in design pixels; glyph regions
    // stay in texels.
    static std::shared_ptr<BitmapFont> parse(const std::string& fntText,
                                             const std::map<std::string, TexturePtr>& pages,
                                             std::string* error, int scale = 1);
    // Page file names referenced by a descriptor, in page order (to load them before parse()).
    static std::vector<std::string> pageFiles(const std::string& fntText);
    // The same font from another picture set: every glyph that both have takes the other's
    // texels in place (text already laid out draws them); the metrics, in design pixels in both
    // sets, stay.
    void takeTexelsOf(const BitmapFont& other);

    // Fonts by name for text fields ("FONT").
    static void registerFont(const std::string& name, std::shared_ptr<BitmapFont> font);
    static std::shared_ptr<BitmapFont> getFont(const std::string& name);
    static void unregisterAll();

private:
    void toDesignPixels(int scale);
    static std::uint64_t key(char32_t a, char32_t b) { return (std::uint64_t(a) << 32) | b; }
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::unordered_map<std::uint64_t, double> kerning_;
};

// UTF-8 to code points; invalid bytes become U+FFFD.
std::u32string utf8Decode(const std::string& s);

}  // namespace eng
