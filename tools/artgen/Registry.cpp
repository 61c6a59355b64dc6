/*
 * Collects the pictures to be generated and can draw one inside another. The add functions append
 * entries to one shared registry, and addAnim and addFile go through addSprite, so frames and
 * files are ordinary sprites too. drawRegistered finds a sprite by name, so it must be registered
 * first.
 */
#include "Registry.h"

#include <cstdio>

namespace art {

Registry& registry() {
    // Built on first use, so a ModuleRegistrar that is a global in another file can register
    // before main, whatever the startup order.
    static Registry r;
    return r;
}

std::vector<Module>& modules() {
    static std::vector<Module> m;
    return m;
}

ModuleRegistrar::ModuleRegistrar(const char* name, ModuleFn fn) { modules().push_back({name, fn}); }

std::string frameName(const std::string& prefix, int frame) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d", frame);
    return prefix + buf;
}

void addSprite(const std::string& name, Sheet sheet, int w, int h, double pivotX, double pivotY,
               DrawFn draw, const std::string& what) {
    Sprite s;
    s.name = name;
    s.sheet = sheet;
    s.w = w;
    s.h = h;
    s.pivotX = pivotX;
    s.pivotY = pivotY;
    s.draw = std::move(draw);
    s.what = what;
    // The group is read at this moment, so currentGroup must be set before the sprite is added.
    s.group = registry().currentGroup;
    registry().sprites.push_back(std::move(s));
}

void addAnim(const std::string& prefix, int frames, Sheet sheet, int w, int h, double pivotX,
             double pivotY, FrameFn draw, const std::string& what) {
    for (int f = 0; f < frames; ++f) {
        addSprite(frameName(prefix, f), sheet, w, h, pivotX, pivotY,
                  [draw, f](cairo_t* cr) { draw(cr, f); }, what);
    }
    registry().anims.push_back({prefix, frames, what});
}

void addFile(const std::string& name, const std::string& file, int w, int h, DrawFn draw,
             const std::string& what) {
    addSprite(name, Sheet::File, w, h, 0, 0, std::move(draw), what);
    registry().sprites.back().file = file;
}

void addScenery(const SceneryInfo& info) { registry().scenery.push_back(info); }
void addTile(const TileInfo& info) { registry().tiles.push_back(info); }

}  // namespace art

#include <map>

namespace art {

void drawRegistered(cairo_t* cr, const std::string& name, double x, double y, double rot,
                    double scaleX, double scaleY) {
    static std::map<std::string, size_t> index;
    auto& sprites = registry().sprites;
    // Sprites are only appended, so a changed count shows that the index is stale. It holds
    // positions, since growth moves the elements. For a repeated name the last sprite wins.
    if (index.size() != sprites.size()) {
        index.clear();
        for (size_t i = 0; i < sprites.size(); ++i) index[sprites[i].name] = i;
    }
    auto it = index.find(name);
    if (it == index.end()) {
        std::fprintf(stderr, "sc_gen_art: no picture %s to draw from\n", name.c_str());
        return;
    }
    const Sprite& s = sprites[it->second];
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, rot);
    cairo_scale(cr, scaleX, scaleY);
    // The picture's own canvas bounds.
    cairo_rectangle(cr, -s.pivotX, -s.pivotY, s.w, s.h);
    cairo_clip(cr);
    s.draw(cr);
    cairo_restore(cr);
}

}  // namespace art
