/*
 * Renders the registered sprites with cairo and saves them as atlas pages with XML tables,
 * standalone PNGs and a JSON manifest. For an atlas, writeAssets has the sprites of one sheet
 * packed, renders each one into its slot, extrudes the slot edges and then writes the same slots
 * to the XML. Sprites and packed items travel as parallel vectors matched by index, so neither may
 * be reordered alone. SpriteCache and blit form a second path that places 1x pictures on another
 * cairo context. Both paths keep pointers into registry().sprites, so registration has to be
 * finished before they run.
 */
#include "Render.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "Pack.h"

namespace fs = std::filesystem;

namespace art {

// Scaling comes before the pivot shift, so the pivot is given in design pixels and grows with the
// scale: pivot (10, 20) at scale 2 puts the origin at texel (20, 40). Drawing functions therefore
// need no knowledge of the scale. A sprite without a draw function yields a fully transparent
// surface.
cairo_surface_t* renderSprite(const Sprite& s, int scale) {
    cairo_surface_t* surf =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, s.w * scale, s.h * scale);
    cairo_t* cr = cairo_create(surf);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, s.pivotX, s.pivotY);
    if (s.draw) s.draw(cr);
    cairo_destroy(cr);
    // Pending drawing must reach the pixel memory before a caller reads it directly.
    cairo_surface_flush(surf);
    return surf;
}

// The cache owns its surfaces, so a pointer returned by get() must not be destroyed by the caller
// or used after the cache is gone.
SpriteCache::~SpriteCache() {
    for (auto& [n, s] : surfaces_) cairo_surface_destroy(s);
}

// Linear search in registration order: when two sprites share a name, the first one wins. The
// result points into the registry's vector, and adding a sprite later may move the elements and
// leave it dangling.
const Sprite* SpriteCache::find(const std::string& name) const {
    for (const auto& s : registry().sprites)
        if (s.name == name) return &s;
    return nullptr;
}

// Renders at scale 1 on the first request and returns the stored surface afterwards. An unknown
// name gives nullptr and is not remembered, so it is looked up again next time.
cairo_surface_t* SpriteCache::get(const std::string& name) {
    auto it = surfaces_.find(name);
    if (it != surfaces_.end()) return it->second;
    const Sprite* s = find(name);
    if (!s) return nullptr;
    cairo_surface_t* surf = renderSprite(*s);
    surfaces_[name] = surf;
    return surf;
}

// The picture is scaled along its own axes first, then turned, then moved to (x, y). A negative
// scaleX therefore mirrors it around its pivot, not around the target's origin. An unknown name is
// reported on stderr and leaves cr untouched.
void blit(cairo_t* cr, SpriteCache& cache, const std::string& name, double x, double y,
          double rot, double scaleX, double scaleY) {
    const Sprite* s = cache.find(name);
    cairo_surface_t* surf = cache.get(name);
    if (!s || !surf) {
        std::fprintf(stderr, "contact: no picture %s\n", name.c_str());
        return;
    }
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, rot);
    cairo_scale(cr, scaleX, scaleY);
    // Offsetting the source by minus the pivot puts the pivot texel on the current origin, which
    // is (x, y) after the translate above.
    cairo_set_source_surface(cr, surf, -s->pivotX, -s->pivotY);
    cairo_paint(cr);
    cairo_restore(cr);
}

namespace {

// Largest page side in texels. In the 2x set the doubled size counts, so a picture wider or taller
// than 1024 design pixels cannot be packed there.
constexpr int kMaxAtlas = 2048;
// extrudeEdges writes one pixel beyond each picture, so two neighbours need two pixels between
// them to keep out of each other's border.
constexpr int kPadding = 2;

// Works on the input one character at a time, so the ampersands it inserts are not escaped again.
// Apostrophes may stay because the attributes are written in double quotes, and bytes of multibyte
// characters pass through unchanged.
std::string xmlEscape(const std::string& s) {
    std::string o;
    for (char c : s) {
        switch (c) {
            case '&': o += "&amp;"; break;
            case '<': o += "&lt;"; break;
            case '>': o += "&gt;"; break;
            case '"': o += "&quot;"; break;
            default: o += c;
        }
    }
    return o;
}

// %g drops trailing zeros and keeps six significant digits: 44.0 becomes "44" and 12.50 becomes
// "12.5".
std::string num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// Copies each picture's outermost rows and columns one pixel outward into the padding, so a
// scaled, filtered picture samples its own edge colour instead of the transparent gap (no seams
// between ground pieces or tiles on a scaled screen).
void extrudeEdges(cairo_surface_t* page, const std::vector<PackItem>& items) {
    // The pixels are edited behind cairo's back: flush first so the memory is current, and mark
    // the surface dirty afterwards so cairo does not use stale contents.
    cairo_surface_flush(page);
    unsigned char* data = cairo_image_surface_get_data(page);
    const int stride = cairo_image_surface_get_stride(page);
    const int pw = cairo_image_surface_get_width(page);
    const int ph = cairo_image_surface_get_height(page);
    // The stride is in bytes and may exceed four times the width, so the row offset is added
    // before the cast and x counts whole 32-bit pixels after it.
    auto px = [&](int x, int y) { return reinterpret_cast<std::uint32_t*>(data + y * stride) + x; };
    for (const auto& it : items) {
        // An empty picture has no edge to copy, and x1 or y1 would lie before its start.
        if (it.w <= 0 || it.h <= 0) continue;
        const int x0 = it.x, y0 = it.y, x1 = it.x + it.w - 1, y1 = it.y + it.h - 1;
        for (int y = y0; y <= y1; ++y) {
            if (x0 > 0) *px(x0 - 1, y) = *px(x0, y);
            if (x1 + 1 < pw) *px(x1 + 1, y) = *px(x1, y);
        }
        // The range includes the side columns just filled, so the corners get a colour too. For x0
        // = 10 and w = 4 the first loop writes columns 9 and 14, and this one copies columns 9 to
        // 14 up and down. The clamps keep a picture at the page border from writing outside the
        // page.
        for (int x = std::max(0, x0 - 1); x <= std::min(pw - 1, x1 + 1); ++x) {
            if (y0 > 0) *px(x, y0 - 1) = *px(x, y0);
            if (y1 + 1 < ph) *px(x, y1 + 1) = *px(x, y1);
        }
    }
    cairo_surface_mark_dirty(page);
}

// Draws the pictures onto one page at `scale` texels per design pixel and writes it.
bool writePage(const std::string& png, const std::vector<const Sprite*>& sprites,
               const std::vector<PackItem>& items, int w, int h, int scale) {
    cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(page);
    // SOURCE replaces the page pixels instead of blending, so the alpha of each picture arrives
    // unchanged. The rectangle limits the copy to the picture's own slot.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    for (size_t i = 0; i < sprites.size(); ++i) {
        cairo_surface_t* surf = renderSprite(*sprites[i], scale);
        cairo_set_source_surface(cr, surf, items[i].x, items[i].y);
        cairo_rectangle(cr, items[i].x, items[i].y, items[i].w, items[i].h);
        cairo_fill(cr);
        cairo_surface_destroy(surf);
    }
    cairo_destroy(cr);
    extrudeEdges(page, items);
    bool ok = cairo_surface_write_to_png(page, png.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(page);
    if (!ok) std::fprintf(stderr, "sc_gen_art: cannot write %s\n", png.c_str());
    return ok;
}

// Sorts indexes rather than the vectors, which keeps sprites[i] and items[i] paired while the XML
// comes out in name order. Sizes and pivots are multiplied by the scale because the table
// describes texels: a 44 wide sprite is listed as 88 at 2x. The item positions are in texels
// already.
void writeSubTextures(std::ostringstream& x, const char* indent,
                      const std::vector<const Sprite*>& sprites,
                      const std::vector<PackItem>& items, int scale) {
    std::vector<size_t> order(sprites.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(),
              [&](size_t a, size_t b) { return sprites[a]->name < sprites[b]->name; });
    for (size_t i : order) {
        const Sprite& s = *sprites[i];
        x << indent << "<SubTexture name=\"" << xmlEscape(s.name) << "\" x=\"" << items[i].x
          << "\" y=\"" << items[i].y << "\" width=\"" << s.w * scale << "\" height=\""
          << s.h * scale << "\" pivotX=\"" << num(s.pivotX * scale) << "\" pivotY=\""
          << num(s.pivotY * scale) << "\"/>\n";
    }
}

// Keeps registration order and returns pointers into the registry, valid as long as no sprite is
// added.
std::vector<const Sprite*> sheetSprites(Sheet sheet) {
    std::vector<const Sprite*> sprites;
    for (const auto& s : registry().sprites)
        if (s.sheet == sheet) sprites.push_back(&s);
    return sprites;
}

// The 1x atlas: one page, name.png with name.xml.
bool writeAtlas(const std::string& dir, const std::string& name, Sheet sheet) {
    const std::vector<const Sprite*> sprites = sheetSprites(sheet);
    std::vector<PackItem> items;
    for (const Sprite* s : sprites) items.push_back({s->name, s->w, s->h});
    int w = 0, h = 0;
    // The packer fills in positions and the page size. It must leave the order of the items alone,
    // since writePage and writeSubTextures match them to the sprites by index.
    if (!packShelves(items, kMaxAtlas, kMaxAtlas, kPadding, w, h)) {
        std::fprintf(stderr, "sc_gen_art: atlas %s does not fit into %d px\n", name.c_str(),
                     kMaxAtlas);
        return false;
    }
    fs::create_directories(dir + "/atlas");
    // A page that cannot be written ends the function before the XML, so no new table is written
    // for a failed page.
    if (!writePage(dir + "/atlas/" + name + ".png", sprites, items, w, h, 1)) return false;
    std::ostringstream x;
    x << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    x << "<TextureAtlas imagePath=\"" << name << ".png\">\n";
    writeSubTextures(x, "  ", sprites, items, 1);
    x << "</TextureAtlas>\n";
    std::ofstream(dir + "/atlas/" + name + ".xml", std::ios::binary) << x.str();
    std::printf("  %s: %zu pictures, %d x %d\n", name.c_str(), sprites.size(), w, h);
    return true;
}

// A denser set: the same pictures at `scale` texels per design pixel, on as many pages of at most
// kMaxAtlas square as they need: name@2x.xml lists each page name@2x_N.png with its pictures.
bool writeScaledAtlas(const std::string& dir, const std::string& name, Sheet sheet, int scale) {
    const std::vector<const Sprite*> all = sheetSprites(sheet);
    std::vector<PackItem> items;
    // Items are packed at their scaled size while the sprites keep design sizes; writePage and
    // writeSubTextures apply the scale themselves.
    for (const Sprite* s : all) items.push_back({s->name, s->w * scale, s->h * scale});
    std::vector<PageSize> pages;
    if (!packPages(items, kMaxAtlas, kPadding, pages)) {
        std::fprintf(stderr, "sc_gen_art: a picture of %s@%dx is larger than a page\n",
                     name.c_str(), scale);
        return false;
    }
    fs::create_directories(dir + "/atlas");
    const std::string stem = name + "@" + std::to_string(scale) + "x";
    std::ostringstream x;
    x << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    x << "<TextureAtlas>\n";
    for (size_t p = 0; p < pages.size(); ++p) {
        std::vector<const Sprite*> sprites;
        std::vector<PackItem> onPage;
        for (size_t i = 0; i < items.size(); ++i) {
            // Picks out this page's items together with their sprites, so the two shorter vectors
            // still match by index.
            if (items[i].page != int(p)) continue;
            sprites.push_back(all[i]);
            onPage.push_back(items[i]);
        }
        const std::string png = stem + "_" + std::to_string(p) + ".png";
        if (!writePage(dir + "/atlas/" + png, sprites, onPage, pages[p].w, pages[p].h, scale))
            return false;
        x << "  <Page imagePath=\"" << png << "\">\n";
        writeSubTextures(x, "    ", sprites, onPage, scale);
        x << "  </Page>\n";
        std::printf("  %s: %zu pictures, %d x %d\n", png.c_str(), sprites.size(), pages[p].w,
                    pages[p].h);
    }
    x << "</TextureAtlas>\n";
    std::ofstream(dir + "/atlas/" + stem + ".xml", std::ios::binary) << x.str();
    return true;
}

// "back/back1.png" at 2 -> "back/back1@2x.png".
std::string scaledFile(const std::string& file, int scale) {
    if (scale == 1) return file;
    const auto dot = file.find_last_of('.');
    return file.substr(0, dot) + "@" + std::to_string(scale) + "x" + file.substr(dot);
}

bool writeFiles(const std::string& dir, int scale) {
    for (const auto& s : registry().sprites) {
        if (s.sheet != Sheet::File) continue;
        fs::path p = fs::path(dir) / scaledFile(s.file, scale);
        fs::create_directories(p.parent_path());
        cairo_surface_t* surf = renderSprite(s, scale);
        bool ok = cairo_surface_write_to_png(surf, p.string().c_str()) == CAIRO_STATUS_SUCCESS;
        // Released before the result is checked, so the failure return does not leak the surface.
        cairo_surface_destroy(surf);
        if (!ok) {
            std::fprintf(stderr, "sc_gen_art: cannot write %s\n", p.string().c_str());
            return false;
        }
    }
    return true;
}

const char* sheetName(Sheet s) {
    switch (s) {
        case Sheet::Art: return "art";
        case Sheet::Menu: return "menu";
        default: return "file";
    }
}

// Sorts copies and pointers, leaving the registry in registration order, so the manifest does not
// depend on the order of registration as long as names, prefixes and codes are unique. Sizes and
// pivots are design pixels, valid for both the 1x and the 2x set. ordered_json keeps the keys in
// the order written here.
void writeManifest(const std::string& dir) {
    using J = nlohmann::ordered_json;
    const Registry& r = registry();
    std::vector<const Sprite*> sprites;
    for (const auto& s : r.sprites) sprites.push_back(&s);
    std::sort(sprites.begin(), sprites.end(),
              [](const Sprite* a, const Sprite* b) { return a->name < b->name; });
    J tex = J::array();
    for (const Sprite* s : sprites) {
        J e = {{"name", s->name}, {"atlas", sheetName(s->sheet)}, {"w", s->w}, {"h", s->h},
               {"pivotX", s->pivotX}, {"pivotY", s->pivotY}, {"what", s->what}};
        if (s->sheet == Sheet::File) e["file"] = s->file;
        tex.push_back(e);
    }
    auto anims = r.anims;
    std::sort(anims.begin(), anims.end(),
              [](const Anim& a, const Anim& b) { return a.prefix < b.prefix; });
    J an = J::array();
    for (const auto& a : anims)
        an.push_back({{"prefix", a.prefix}, {"frames", a.frames}, {"what", a.what}});
    auto scen = r.scenery;
    std::sort(scen.begin(), scen.end(),
              [](const SceneryInfo& a, const SceneryInfo& b) { return a.code < b.code; });
    J sc = J::array();
    for (const auto& s : scen) {
        char nm[32];
        // Scenery is registered by code only, so its picture name is built here with at least two
        // digits: code 7 gives "ob_07_0000".
        std::snprintf(nm, sizeof nm, "ob_%02d_0000", s.code);
        sc.push_back({{"code", s.code}, {"name", nm}, {"rows", s.rows}, {"episode", s.episode},
                      {"what", s.what}});
    }
    auto tiles = r.tiles;
    std::sort(tiles.begin(), tiles.end(),
              [](const TileInfo& a, const TileInfo& b) { return a.code < b.code; });
    J tl = J::array();
    for (const auto& t : tiles)
        tl.push_back({{"code", t.code}, {"name", frameName("J_tiles", t.code)},
                      {"episode", t.episode}, {"kind", t.kind}});
    J m = {{"textures", tex}, {"animations", an}, {"scenery", sc}, {"tiles", tl}};
    // Indents by one space per level. dump throws on text that is not valid UTF-8, so names and
    // descriptions have to be UTF-8.
    std::ofstream(dir + "/manifest.json", std::ios::binary) << m.dump(1) << "\n";
}

}  // namespace

// Stops at the first failure with 1, leaving files already written in place. The manifest comes
// last, so it is only rewritten after the pictures of both scales were saved.
int writeAssets(const std::string& dir) {
    if (!writeAtlas(dir, "art", Sheet::Art)) return 1;
    if (!writeAtlas(dir, "menu", Sheet::Menu)) return 1;
    if (!writeFiles(dir, 1)) return 1;
    // Dense screens: every picture again at twice the pixels, with the same names and design sizes.
    if (!writeScaledAtlas(dir, "art", Sheet::Art, 2)) return 1;
    if (!writeScaledAtlas(dir, "menu", Sheet::Menu, 2)) return 1;
    if (!writeFiles(dir, 2)) return 1;
    writeManifest(dir);
    return 0;
}

}  // namespace art
