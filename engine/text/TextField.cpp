/*
 * Lays out a string in a fixed box and draws it with a registered bitmap font. Apart from colour,
 * a changed property marks the layout stale, and layout() does the work when render(),
 * textBounds() or numLines() next needs it. It breaks the decoded text into lines measured in font
 * units, then scales and aligns them into a list of quads in design pixels. The font is looked up
 * by name on each call, so one registered, replaced or removed later is noticed without telling
 * the field.
 */
#include "engine/text/TextField.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/RenderSupport.h"

namespace eng {

namespace {

constexpr std::uint32_t kMissingFontColor = 0x808080;

// Used to show a skipped character in the log. It does no range checks because its input comes
// from utf8Decode(), which yields only valid code points.
std::string utf8Encode(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

// Metrics of one laid-out glyph, in font units, relative to its line's pen start.
struct Cell {
    const BitmapFont::Glyph* glyph;  // null: a grey box (no font)
    double x, y, w, h;
};

struct LineCells {
    std::vector<Cell> cells;
    double width = 0;  // pen advance, font units
};

// Lays one word onto a line at the pen position; returns the advance.
double placeWord(const std::u32string& word, const BitmapFont* font, double boxAdvance,
                 double penX, std::vector<Cell>* out, const std::string& fontName) {
    // With out null the word is only measured. layout() measures first to decide on wrapping, then
    // places, and both runs must give the same advance. The kerning state starts afresh here, so
    // no pair is kerned across a space.
    double pen = 0;
    char32_t prev = 0;
    for (char32_t c : word) {
        if (!font) {
            // At font size 20 the advance is 12, giving boxes 9.6 wide and 14.4 high, set 4.8
            // below the line top with gaps of 2.4.
            if (out) out->push_back({nullptr, penX + pen, boxAdvance * 0.4, boxAdvance * 0.8,
                                     boxAdvance * 1.2});
            pen += boxAdvance;
            continue;
        }
        const BitmapFont::Glyph* g = font->glyph(c);
        if (!g) {
            Log::once("glyph:" + fontName + ":" + std::to_string(static_cast<unsigned>(c)),
                      "TextField: font \"" + fontName + "\" has no character \"" + utf8Encode(c) +
                          "\" (U+" + std::to_string(static_cast<unsigned>(c)) + "), skipped");
            // The pen and prev stay as they were, so the characters on either side of the skipped
            // one are kerned as neighbours.
            continue;
        }
        if (prev) pen += font->kerning(prev, c);
        // A glyph without a texture places nothing but still moves the pen below.
        if (out && g->texture)
            out->push_back({g, penX + pen + g->xOffset, g->yOffset, g->texture->width,
                            g->texture->height});
        pen += g->xAdvance;
        prev = c;
    }
    return pen;
}

}  // namespace

TextField::TextField(double width, double height, const std::string& text,
                     const std::string& fontName, double fontSize, std::uint32_t color)
    : text_(text), fontName_(fontName), fontSize_(fontSize), color_(color), w_(width), h_(height) {}

void TextField::setText(const std::string& t) {
    if (t == text_) return;
    text_ = t;
    changed();
}
void TextField::setFontSize(double s) {
    if (s == fontSize_) return;
    fontSize_ = s;
    changed();
}
void TextField::setColor(std::uint32_t c) {
    if (c == color_) return;
    color_ = c;
    // Colour is handed over at draw time, so a redraw is enough and the layout stays valid.
    ChangeClock::tick();
}
void TextField::setFontName(const std::string& f) {
    if (f == fontName_) return;
    fontName_ = f;
    changed();
}
void TextField::setHAlign(HAlign a) {
    if (a == hAlign_) return;
    hAlign_ = a;
    changed();
}
void TextField::setVAlign(VAlign a) {
    if (a == vAlign_) return;
    vAlign_ = a;
    changed();
}
void TextField::setBoxSize(double w, double h) {
    if (w == w_ && h == h_) return;
    w_ = w;
    h_ = h;
    changed();
}

void TextField::changed() {
    dirty_ = true;
    ChangeClock::tick();
}

Rect TextField::textBounds() {
    layout();
    return textBounds_;
}

int TextField::numLines() {
    layout();
    return lines_;
}

void TextField::layout() {
    std::shared_ptr<BitmapFont> font = BitmapFont::getFont(fontName_);
    // Comparing pointers is reliable because laidOutWith_ keeps the old font alive, so a new font
    // cannot reuse its address.
    if (!dirty_ && font == laidOutWith_) return;
    dirty_ = false;
    laidOutWith_ = font;
    glyphs_.clear();
    if (!font)
        Log::once("font:" + fontName_,
                  "TextField: font \"" + fontName_ + "\" is not registered; drawing boxes");

    // Without a font everything is in design pixels at the requested size.
    const double scale = font ? fontSize_ / font->size : 1;
    const double lineHeight = font ? font->lineHeight : fontSize_ * 1.25;
    const double boxAdvance = fontSize_ * 0.6;
    // With a font of size 32 drawn at 16, scale is 0.5 and a box 200 wide holds 400 font units. A
    // size of 0 or less gives no width, which puts each word on its own line.
    const double maxWidth = scale > 0 ? w_ / scale : 0;  // the box width in font units
    double spaceAdvance = boxAdvance;
    if (font) {
        const BitmapFont::Glyph* sp = font->glyph(U' ');
        // A font without a space character still separates words, by a quarter of its size.
        spaceAdvance = sp ? sp->xAdvance : font->size * 0.25;
    }

    std::vector<LineCells> lines;
    std::u32string all = utf8Decode(text_);
    if (!all.empty()) {
        // Paragraphs at "\n", words at spaces; a word that does not fit starts a new line.
        size_t p = 0;
        // The <= lets a trailing "\n" open one more, empty line: "A\n" counts as two lines.
        while (p <= all.size()) {
            size_t nl = all.find(U'\n', p);
            if (nl == std::u32string::npos) nl = all.size();
            std::u32string para = all.substr(p, nl - p);
            if (!para.empty() && para.back() == U'\r') para.pop_back();
            lines.emplace_back();
            // Spaces count only between words: one at either end of a line ("MISSION \n
            // FAILED") would push a centred line off the centre.
            size_t w = 0;
            double pending = 0;  // the spaces since the line's last word
            while (w <= para.size()) {
                size_t sp = para.find(U' ', w);
                if (sp == std::u32string::npos) sp = para.size();
                std::u32string word = para.substr(w, sp - w);
                w = sp + 1;
                if (word.empty()) {
                    // An empty word means another space in a row. It is held back in pending and
                    // takes up width only if a word follows on the same line.
                    if (lines.back().width > 0) pending += spaceAdvance;
                    continue;
                }
                double adv = placeWord(word, font.get(), boxAdvance, 0, nullptr, fontName_);
                LineCells& cur = lines.back();
                double gap = cur.width > 0 ? pending + spaceAdvance : 0;
                // The width test keeps a word wider than the box on the line it starts instead of
                // leaving an empty line before it. The small tolerance stops rounding from
                // wrapping a word that fits exactly.
                if (cur.width > 0 && cur.width + gap + adv > maxWidth + 1e-9) {
                    lines.emplace_back();
                    gap = 0;
                }
                // Fetched again because emplace_back may have moved the lines, leaving cur
                // dangling.
                LineCells& line = lines.back();
                placeWord(word, font.get(), boxAdvance, line.width + gap, &line.cells, fontName_);
                line.width += gap + adv;
                pending = 0;
            }
            p = nl + 1;
        }
    }
    lines_ = static_cast<int>(lines.size());

    // Two lines of 40 units at scale 0.5 make 40 pixels; centred in a box 100 high they start at y
    // 30. Text taller than the box gets a negative start when centred or bottom aligned.
    const double total = lines.size() * lineHeight * scale;
    double y0 = 0;
    if (vAlign_ == VAlign::Center) y0 = (h_ - total) / 2;
    else if (vAlign_ == VAlign::Bottom) y0 = h_ - total;

    bool any = false;
    Rect bounds;
    for (size_t i = 0; i < lines.size(); ++i) {
        const LineCells& line = lines[i];
        double lw = line.width * scale;
        double x0 = 0;
        if (hAlign_ == HAlign::Center) x0 = (w_ - lw) / 2;
        else if (hAlign_ == HAlign::Right) x0 = w_ - lw;
        double ly = y0 + static_cast<double>(i) * lineHeight * scale;
        for (const Cell& c : line.cells) {
            // The quad holds its own reference to the texture, so it can still be drawn after the
            // font is unregistered.
            Placed pl{c.glyph ? c.glyph->texture : nullptr, x0 + c.x * scale, ly + c.y * scale,
                      c.w * scale, c.h * scale};
            glyphs_.push_back(pl);
            Rect r{pl.x, pl.y, pl.w, pl.h};
            bounds = any ? bounds.united(r) : r;
            any = true;
        }
    }
    if (!any) {
        // Nothing visible was placed, so the bounds shrink to a point where the alignment would
        // put the text: x 100 for centred text in a box 200 wide.
        double x0 = hAlign_ == HAlign::Left ? 0 : hAlign_ == HAlign::Center ? w_ / 2 : w_;
        double yc = vAlign_ == VAlign::Top ? 0 : vAlign_ == VAlign::Center ? h_ / 2 : h_;
        bounds = {x0, yc, 0, 0};
    }
    textBounds_ = bounds;
}

Rect TextField::getBounds(const DisplayObject* targetSpace) const {
    // Reports the box, whatever the text covers; textBounds() gives the glyph area.
    return localRectIn({0, 0, w_, h_}, targetSpace);
}

DisplayObject* TextField::hitTest(Point local) {
    if (!visible || !touchable) return nullptr;
    return Rect{0, 0, w_, h_}.contains(local) ? this : nullptr;
}

void TextField::render(RenderSupport& support, double parentAlpha) {
    layout();
    double a = parentAlpha * alpha;
    for (const Placed& g : glyphs_) {
        // placeWord() skips glyphs without a texture, so a null one here is a box standing in for
        // a missing font.
        if (g.tex) support.drawQuad(g.tex.get(), g.x, g.y, g.w, g.h, color_, a);
        else support.drawQuad(nullptr, g.x, g.y, g.w, g.h, kMissingFontColor, a);
    }
}

}  // namespace eng
