#include "engine/text/BitmapFont.h"
namespace eng {
const BitmapFont::Glyph* BitmapFont::glyph(char32_t c) const {
    auto it = glyphs_.find(c);
    return it == glyphs_.end() ? nullptr : &it->second;
}
double BitmapFont::kerning(char32_t a, char32_t b) const {
    auto it = kerning_.find(key(a, b));
    return it == kerning_.end() ? 0 : it->second;
}
std::shared_ptr<BitmapFont> BitmapFont::parse(const std::string&, const std::map<std::string, TexturePtr>&,
                                              std::string* error) {
    if (error) *error = "not implemented";
    return nullptr;
}
std::vector<std::string> BitmapFont::pageFiles(const std::string&) { return {}; }
namespace {
std::map<std::string, std::shared_ptr<BitmapFont>>& fonts() {
    static std::map<std::string, std::shared_ptr<BitmapFont>> f;
    return f;
}
}  // namespace
void BitmapFont::registerFont(const std::string& n, std::shared_ptr<BitmapFont> f) { fonts()[n] = std::move(f); }
std::shared_ptr<BitmapFont> BitmapFont::getFont(const std::string& n) {
    auto it = fonts().find(n);
    return it == fonts().end() ? nullptr : it->second;
}
void BitmapFont::unregisterAll() { fonts().clear(); }
std::u32string utf8Decode(const std::string& s) { return std::u32string(s.begin(), s.end()); }
}  // namespace eng
