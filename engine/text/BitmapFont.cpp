/*
 * Builds a BitmapFont from the text of a font descriptor and its page textures, keeps finished
 * fonts in a registry by name, and decodes UTF-8. Parsing cuts the text into lines, cuts each line
 * into a tag with key=value pairs, and fills the font as the tags arrive, giving up at the first
 * error. A loader asks pageFiles() for the picture names, makes the textures, then calls parse()
 * with them. Order matters in the descriptor: a page line has to come before the characters cut
 * from that page.
 */
#include "engine/text/BitmapFont.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/display/ChangeClock.h"

namespace eng {

namespace {

// One line of the descriptor: a tag and key=value pairs (values may be quoted).
struct Line {
    std::string tag;
    std::map<std::string, std::string> values;
};

// Scans by hand so that quoted values may hold spaces: page id=0 file="a b.png" gives the tag
// page, id 0 and file a b.png. A repeated key keeps its last value. The one failure is a quote
// that is never closed; err names the key and parse() puts the line number in front.
bool parseLine(const std::string& text, Line& out, std::string& err) {
    size_t i = 0, n = text.size();
    auto skipSpace = [&] {
        while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
    };
    skipSpace();
    size_t start = i;
    while (i < n && text[i] != ' ' && text[i] != '\t') ++i;
    out.tag = text.substr(start, i - start);
    while (true) {
        skipSpace();
        if (i >= n) return true;
        start = i;
        while (i < n && text[i] != '=' && text[i] != ' ' && text[i] != '\t') ++i;
        std::string key = text.substr(start, i - start);
        if (i >= n || text[i] != '=') {
            out.values[key] = "";  // a bare word; no tag we read uses one
            continue;
        }
        ++i;
        std::string value;
        if (i < n && text[i] == '"') {
            // There are no escapes: the next quote ends the value, and scanning resumes right
            // after it.
            size_t close = text.find('"', i + 1);
            if (close == std::string::npos) {
                err = "unterminated quote after " + key + "=";
                return false;
            }
            value = text.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            start = i;
            while (i < n && text[i] != ' ' && text[i] != '\t') ++i;
            value = text.substr(start, i - start);
        }
        out.values[key] = value;
    }
}

// An absent optional key succeeds and leaves out untouched, so the caller's initial value serves
// as the default. A key that is present must be a valid number even when it is optional.
bool number(const Line& l, const char* key, double& out, std::string& err, bool required = true) {
    auto it = l.values.find(key);
    if (it == l.values.end()) {
        if (required) err = l.tag + ": missing " + key;
        return !required;
    }
    const char* s = it->second.c_str();
    char* end = nullptr;
    // strtod sets errno on a range error but never clears it, so a stale ERANGE would reject a
    // good number.
    errno = 0;
    double v = std::strtod(s, &end);
    // end == s catches an empty value, such as a bare word leaves; *end catches trailing text as
    // in 12px; isfinite refuses inf and nan, which strtod accepts.
    if (end == s || *end != '\0' || errno == ERANGE || !std::isfinite(v)) {
        err = l.tag + ": " + key + "=" + it->second + " is not a number";
        return false;
    }
    out = v;
    return true;
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string cur;
    for (char c : text) {
        // Either character ends a line, so "\r\n" produces an empty piece, which is dropped just
        // like a blank line.
        if (c == '\n' || c == '\r') {
            if (!cur.empty()) lines.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) lines.push_back(cur);
    return lines;
}

// Page ids become vector indexes, so this limit bounds how far a descriptor can make those vectors
// grow.
constexpr int kMaxPages = 64;

std::map<std::string, std::shared_ptr<BitmapFont>>& registry() {
    static std::map<std::string, std::shared_ptr<BitmapFont>> fonts;
    return fonts;
}

}  // namespace

const BitmapFont::Glyph* BitmapFont::glyph(char32_t c) const {
    auto it = glyphs_.find(c);
    return it == glyphs_.end() ? nullptr : &it->second;
}

// The pair is ordered: the first character fills the high 32 bits of the key, so "AV" and "VA" are
// separate entries. A pair without an entry needs no adjustment.
double BitmapFont::kerning(char32_t first, char32_t second) const {
    if (kerning_.empty()) return 0;
    auto it = kerning_.find(key(first, second));
    return it == kerning_.end() ? 0 : it->second;
}

std::shared_ptr<BitmapFont> BitmapFont::parse(const std::string& fntText,
                                              const std::map<std::string, TexturePtr>& pages,
                                              std::string* error, int scale) {
    if (scale < 1) scale = 1;
    std::string err;
    // Each error return goes through here. The half-filled font is released with its shared_ptr,
    // so a caller gets a complete font or none.
    auto fail = [&](const std::string& m) -> std::shared_ptr<BitmapFont> {
        if (error) *error = m;
        return nullptr;
    };
    auto font = std::make_shared<BitmapFont>();
    std::vector<TexturePtr> pageTex;
    bool haveInfo = false, haveCommon = false;
    int lineNo = 0;
    for (const std::string& text : splitLines(fntText)) {
        ++lineNo;
        Line l;
        if (!parseLine(text, l, err)) return fail("line " + std::to_string(lineNo) + ": " + err);
        auto at = [&](const std::string& m) { return "line " + std::to_string(lineNo) + ": " + m; };
        if (l.tag == "info") {
            double size = 0;
            if (!number(l, "size", size, err)) return fail(at(err));
            size = std::fabs(size);  // a negative size means "match the cell height"
            if (size <= 0) return fail(at("info: size must not be 0"));
            font->size = size;
            auto f = l.values.find("face");
            if (f != l.values.end()) font->name = f->second;
            haveInfo = true;
        } else if (l.tag == "common") {
            if (!number(l, "lineHeight", font->lineHeight, err)) return fail(at(err));
            if (!number(l, "base", font->base, err, false)) return fail(at(err));
            if (font->lineHeight <= 0) return fail(at("common: lineHeight must be positive"));
            haveCommon = true;
        } else if (l.tag == "page") {
            double id = 0;
            if (!number(l, "id", id, err)) return fail(at(err));
            auto f = l.values.find("file");
            if (f == l.values.end()) return fail(at("page: missing file"));
            // The id is read as a double, so whole numbers are checked for before it is cast to an
            // index.
            if (id < 0 || id >= kMaxPages || id != std::floor(id))
                return fail(at("page: bad id " + l.values["id"]));
            auto tex = pages.find(f->second);
            if (tex == pages.end() || !tex->second)
                return fail(at("page: no texture for \"" + f->second + "\""));
            // Page lines may come in any order; ids skipped so far stay null and are refused if a
            // character names them.
            if (pageTex.size() <= static_cast<size_t>(id)) pageTex.resize(static_cast<size_t>(id) + 1);
            pageTex[static_cast<size_t>(id)] = tex->second;
        } else if (l.tag == "char") {
            double id = 0, x = 0, y = 0, w = 0, h = 0, xo = 0, yo = 0, xa = 0, page = 0;
            // The chain stops at the first bad value, so err describes that one. Offsets, advance
            // and page fall back to 0 when absent.
            if (!number(l, "id", id, err) || !number(l, "x", x, err) || !number(l, "y", y, err) ||
                !number(l, "width", w, err) || !number(l, "height", h, err) ||
                !number(l, "xoffset", xo, err, false) || !number(l, "yoffset", yo, err, false) ||
                !number(l, "xadvance", xa, err, false) || !number(l, "page", page, err, false))
                return fail(at(err));
            if (id < 0 || id > 0x10FFFF) return fail(at("char: bad id " + l.values["id"]));
            if (w < 0 || h < 0 || x < 0 || y < 0) return fail(at("char: negative size or position"));
            if (page < 0 || page >= static_cast<double>(pageTex.size()) ||
                !pageTex[static_cast<size_t>(page)])
                return fail(at("char " + l.values["id"] + ": unknown page"));
            const TexturePtr& p = pageTex[static_cast<size_t>(page)];
            if (x + w > p->width || y + h > p->height)
                return fail(at("char " + l.values["id"] + " lies outside its page"));
            Glyph g;
            g.id = static_cast<char32_t>(id);
            g.xOffset = xo;
            g.yOffset = yo;
            g.xAdvance = xa;
            // A character without area, typically the space, gets no texture but is still stored,
            // because its advance moves the pen.
            if (w > 0 && h > 0) {
                auto t = std::make_shared<Texture>();
                t->name = p->name + "#" + std::to_string(g.id);
                t->source = p->source;
                // A page may itself be a part of a larger picture, so its own origin is added: a
                // page at (100, 50) with a character at (10, 20) gives a region at (110, 70).
                t->region = {p->region.x + x, p->region.y + y, w, h};
                // At scale 2 a glyph 24 texels wide is drawn 12 design pixels wide, while its
                // region remains 24 wide.
                t->width = w / scale;  // the region stays in texels
                t->height = h / scale;
                g.texture = t;
            }
            // A second line with the same id replaces the earlier glyph.
            font->addGlyph(std::move(g));
        } else if (l.tag == "kerning") {
            double a = 0, b = 0, amount = 0;
            if (!number(l, "first", a, err) || !number(l, "second", b, err) ||
                !number(l, "amount", amount, err))
                return fail(at(err));
            if (a < 0 || a > 0x10FFFF || b < 0 || b > 0x10FFFF) return fail(at("kerning: bad id"));
            font->addKerning(static_cast<char32_t>(a), static_cast<char32_t>(b), amount);
        }
        // Other tags ("chars", "kernings" counts) carry nothing we need.
    }
    // Both lines are required because text layout divides by the font size and spaces its lines by
    // lineHeight.
    if (!haveInfo) return fail("missing info line");
    if (!haveCommon) return fail("missing common line");
    if (font->glyphs_.empty()) return fail("no characters");
    // Runs once after the last line, when all glyphs and kerning pairs are in. Converting earlier
    // would miss the later ones.
    if (scale > 1) font->toDesignPixels(scale);
    return font;
}

// Lines that do not parse are passed over here without a message; parse() is the one that reports
// them. The result is indexed by page id, so an id that is skipped leaves an empty name in its
// place.
std::vector<std::string> BitmapFont::pageFiles(const std::string& fntText) {
    std::vector<std::string> files;
    std::string err;
    for (const std::string& text : splitLines(fntText)) {
        Line l;
        if (!parseLine(text, l, err) || l.tag != "page") continue;
        double id = 0;
        auto f = l.values.find("file");
        if (f == l.values.end() || !number(l, "id", id, err) || id < 0 || id >= kMaxPages) continue;
        if (files.size() <= static_cast<size_t>(id)) files.resize(static_cast<size_t>(id) + 1);
        files[static_cast<size_t>(id)] = f->second;
    }
    return files;
}

// Changes the Texture objects themselves instead of the pointers to them, so quads already placed
// by a TextField show the new texels without a new layout. Glyphs found in only one of the fonts,
// or without a texture in either, are left alone.
void BitmapFont::takeTexelsOf(const BitmapFont& other) {
    for (auto& [id, g] : glyphs_) {
        const Glyph* o = other.glyph(id);
        if (g.texture && o && o->texture) retarget(g.texture, *o->texture);
    }
}

// Everything but the glyph regions, which stay in texels (their sizes are set when made).
void BitmapFont::toDesignPixels(int scale) {
    // For scale 2, k is 0.5 and a lineHeight of 64 becomes 32. Calling this twice would shrink the
    // font twice.
    const double k = 1.0 / scale;
    size *= k;
    lineHeight *= k;
    base *= k;
    for (auto& [id, g] : glyphs_) {
        g.xOffset *= k;
        g.yOffset *= k;
        g.xAdvance *= k;
    }
    for (auto& [pair, amount] : kerning_) amount *= k;
}

void BitmapFont::registerFont(const std::string& name, std::shared_ptr<BitmapFont> font) {
    ChangeClock::tick();  // the texts in that font are laid out and drawn again
    if (!font) {
        // Registering null removes the name. Whoever still holds the old font keeps it alive.
        registry().erase(name);
        return;
    }
    registry()[name] = std::move(font);
}

std::shared_ptr<BitmapFont> BitmapFont::getFont(const std::string& name) {
    auto& r = registry();
    auto it = r.find(name);
    return it == r.end() ? nullptr : it->second;
}

void BitmapFont::unregisterAll() {
    ChangeClock::tick();
    registry().clear();
}

// Works on whole sequences: E2 82 AC starts with 2, then takes six bits from each following byte,
// giving U+20AC. Bad input never stops the decoding, and each pass consumes at least one byte.
std::u32string utf8Decode(const std::string& s) {
    std::u32string out;
    out.reserve(s.size());
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    size_t n = s.size(), i = 0;
    while (i < n) {
        unsigned char c = p[i];
        if (c < 0x80) {
            out += c;
            ++i;
            continue;
        }
        int len;
        char32_t cp;
        // The smallest code point that needs this length; anything below it is an overlong form.
        char32_t min;
        if ((c & 0xE0) == 0xC0) {
            len = 2, cp = c & 0x1F, min = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3, cp = c & 0x0F, min = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4, cp = c & 0x07, min = 0x10000;
        } else {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        int k = 1;
        // Stops at the end of the string or at the first byte that is not a continuation, leaving
        // k below len for a cut sequence.
        for (; k < len && i + k < n && (p[i + k] & 0xC0) == 0x80; ++k) cp = (cp << 6) | (p[i + k] & 0x3F);
        // Overlong forms, surrogates and values past U+10FFFF are refused too. C0 80 decodes to 0,
        // below the minimum of 0x80, so each of its two bytes becomes U+FFFD.
        if (k < len || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out += U'\uFFFD';  // drop the lead byte, resync on the next one
            ++i;
            continue;
        }
        out += cp;
        i += static_cast<size_t>(len);
    }
    return out;
}

}  // namespace eng
