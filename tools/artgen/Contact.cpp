// Contact sheets: every picture with its name, page by page, and composed scenes that put the
// parts of each unit together the way the game does, for review.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Draw.h"
#include "Render.h"
#include "Scenes.h"

namespace fs = std::filesystem;

namespace art {

namespace {

constexpr int kPageW = 1600;
constexpr int kPageH = 1600;

// The page being filled: x and y are where the next cell starts, rowH is the tallest cell in the
// current row. A null cr means that no page is open.
struct Page {
    cairo_surface_t* surf = nullptr;
    cairo_t* cr = nullptr;
    int x = 0, y = 0, rowH = 0;
};

// Draws a backdrop of 8 px squares that makes transparent areas visible. Odd rows start 8 px in,
// which staggers the squares; the clip trims those that run over the right and bottom edges.
void checker(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0.80, 0.82, 0.84);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.72, 0.74, 0.77);
    for (int yy = 0; yy < h; yy += 8)
        for (int xx = ((yy / 8) % 2) * 8; xx < w; xx += 16) cairo_rectangle(cr, x + xx, y + yy, 8, 8);
    cairo_fill(cr);
    cairo_restore(cr);
}

// The y given is the text's baseline, not its top.
void label(cairo_t* cr, const std::string& s, double x, double y) {
    cairo_save(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 10);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, s.c_str());
    cairo_restore(cr);
}

// Fills pages left to right in rows, starting a new row or page when a cell does not fit. Pages
// open on first use and are written by flush(), which the destructor calls for the last one.
class SheetWriter {
public:
    explicit SheetWriter(std::string dir) : dir_(std::move(dir)) {}
    ~SheetWriter() { flush(); }

    void add(const Sprite& s, SpriteCache& cache) {
        double scale = (s.w <= 48 && s.h <= 48) ? 2.0 : 1.0;
        // Shrinks a picture too wide for the page: one 3160 px wide is drawn at 0.5, to fit 1580.
        if (s.w > kPageW - 20) scale = double(kPageW - 20) / s.w;
        char sz[32];
        std::snprintf(sz, sizeof sz, " %dx%d", s.w, s.h);
        std::string lab = s.name + sz;
        // A cell is as wide as the picture or its label, whichever is wider, at an estimated 6.2
        // px a character. A 32x32 sprite called "tank" is drawn at 64x64, so its cell is 72 wide
        // (the label would need 70) and 86 high.
        int cw = std::max<int>(int(s.w * scale) + 8, int(lab.size() * 6.2) + 8);
        int ch = int(s.h * scale) + 22;
        if (!page_.cr) open();
        // The width is tested first, because a new row moves y down and may push the cell off the
        // page.
        if (page_.x + cw > kPageW) newRow();
        if (page_.y + ch > kPageH) {
            flush();
            open();
        }
        cairo_t* cr = page_.cr;
        double x = page_.x + 4, y = page_.y + 4;
        checker(cr, x, y, s.w * scale, s.h * scale);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, cache.get(s.name), 0, 0);
        // The filter belongs to the current source pattern, so it must be set after the source;
        // nearest keeps enlarged pixels sharp.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_paint(cr);
        cairo_restore(cr);
        // Marks the pivot with a magenta cross, scaled like the picture; a pivot at the top-left
        // corner gets no mark.
        if (s.pivotX != 0 || s.pivotY != 0) {
            double px = x + s.pivotX * scale, py = y + s.pivotY * scale;
            cairo_set_source_rgba(cr, 1, 0, 1, 0.9);
            cairo_set_line_width(cr, 1);
            cairo_move_to(cr, px - 4, py);
            cairo_line_to(cr, px + 4, py);
            cairo_move_to(cr, px, py - 4);
            cairo_line_to(cr, px, py + 4);
            cairo_stroke(cr);
        }
        label(cr, lab, x, y + s.h * scale + 12);
        page_.x += cw;
        page_.rowH = std::max(page_.rowH, ch);
    }
    void newRow() {
        page_.x = 0;
        page_.y += page_.rowH + 4;
        page_.rowH = 0;
    }
    void heading(const std::string& s) {
        if (!page_.cr) open();
        if (page_.x > 0) newRow();
        // Asks for more room than the 24 px a heading takes, so that it is not set at the very
        // bottom edge.
        if (page_.y + 40 > kPageH) {
            flush();
            open();
        }
        text(page_.cr, s, 6, page_.y + 18, 16, hex(0xf2c230), 0, 1.5);
        page_.y += 24;
    }
    void flush() {
        // With no page open there is nothing to write, so calling it again is harmless and no
        // blank sheet appears.
        if (!page_.cr) return;
        cairo_destroy(page_.cr);
        // Crop the page to what was used.
        int used = std::min(kPageH, page_.y + page_.rowH + 4);
        // A last row at y 300 with a height of 86 gives an image 390 px high instead of the full
        // 1600.
        cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPageW, used);
        cairo_t* c = cairo_create(out);
        cairo_set_source_surface(c, page_.surf, 0, 0);
        cairo_paint(c);
        cairo_destroy(c);
        char nm[64];
        std::snprintf(nm, sizeof nm, "/sheet_%02d.png", ++count_);
        cairo_surface_write_to_png(out, (dir_ + nm).c_str());
        cairo_surface_destroy(out);
        cairo_surface_destroy(page_.surf);
        // Clears the pointers just destroyed and the position, so the next add() or heading()
        // opens a new page.
        page_ = Page{};
    }

private:
    void open() {
        page_.surf = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPageW, kPageH);
        page_.cr = cairo_create(page_.surf);
        cairo_set_source_rgb(page_.cr, 0.93, 0.93, 0.91);
        cairo_paint(page_.cr);
    }
    std::string dir_;
    Page page_;
    int count_ = 0;
};

}  // namespace

int writeContact(const std::string& dir) {
    fs::create_directories(dir);
    // Old pictures are removed first, so a run that makes fewer sheets leaves no outdated ones
    // behind.
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".png") fs::remove(e.path());
    SpriteCache cache;
    {
        // The enclosing block ends the writer's life before writeScenes(), so the last sheet is on
        // disk by then. The cache lives outside it because the scenes use it too.
        SheetWriter w(dir);
        std::string group;
        for (const auto& s : registry().sprites) {
            if (s.sheet == Sheet::File) continue;
            // A heading appears wherever the group changes from one sprite to the next, so a
            // group's sprites must be adjacent in the registry to share one.
            if (s.group != group) {
                group = s.group;
                w.heading(group);
            }
            w.add(s, cache);
        }
    }
    writeScenes(dir, cache);
    return 0;
}

}  // namespace art
