#pragma once
#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

// Every picture the generator makes is registered here by a drawing module. A module is a
// function that calls addSprite / addAnim; modules register themselves with ART_MODULE.
// Drawing functions draw with the origin at the sprite's pivot, so unit parts are drawn in
// the unit's own coordinates.

namespace art {

using DrawFn = std::function<void(cairo_t*)>;
using FrameFn = std::function<void(cairo_t*, int frame)>;

// Where a sprite goes: one of the two atlases, or a standalone file under the assets folder.
enum class Sheet { Art, Menu, File };

struct Sprite {
    std::string name;  // full texture name ("btn_pause0000")
    Sheet sheet = Sheet::Art;
    std::string file;  // Sheet::File only: path relative to the assets folder
    int w = 0, h = 0;
    double pivotX = 0, pivotY = 0;
    DrawFn draw;
    std::string what;
    std::string group;  // the module that drew it (contact sheet order)
};

struct Anim {
    std::string prefix;
    int frames = 0;
    std::string what;
};

struct SceneryInfo {
    int code = 0;
    int rows = 0;
    int episode = 1;
    std::string what;
};

struct TileInfo {
    int code = 0;
    int episode = 1;
    std::string kind;
};

struct Registry {
    std::vector<Sprite> sprites;
    std::vector<Anim> anims;
    std::vector<SceneryInfo> scenery;
    std::vector<TileInfo> tiles;
    std::string currentGroup;
};

Registry& registry();

// One picture. The name is used as given (single pictures still carry their 0000).
void addSprite(const std::string& name, Sheet sheet, int w, int h, double pivotX, double pivotY,
               DrawFn draw, const std::string& what);
// Frames prefix0000 .. prefixNNNN, all w x h with the same pivot.
void addAnim(const std::string& prefix, int frames, Sheet sheet, int w, int h, double pivotX,
             double pivotY, FrameFn draw, const std::string& what);
// A standalone picture file (the backgrounds); `name` is the name the game registers it as.
void addFile(const std::string& name, const std::string& file, int w, int h, DrawFn draw,
             const std::string& what);
void addScenery(const SceneryInfo& info);
void addTile(const TileInfo& info);

// Four-digit frame name: frameName("btn_pause", 0) == "btn_pause0000".
std::string frameName(const std::string& prefix, int frame);

using ModuleFn = void (*)();
struct ModuleRegistrar {
    ModuleRegistrar(const char* name, ModuleFn fn);
};
struct Module {
    std::string name;
    ModuleFn fn;
};
std::vector<Module>& modules();

}  // namespace art

// Declares a drawing module: ART_MODULE(soldiers) { addAnim(...); }
// Modules run in the order of their names, so the output never depends on link order.
#define ART_MODULE(id)                                                     \
    static void art_module_##id();                                         \
    static const art::ModuleRegistrar art_registrar_##id(#id, art_module_##id); \
    static void art_module_##id()

namespace art {
// Draws an already registered picture with its pivot at (x, y), so one module can build on
// another's pictures (unit portraits, cards, icons). Unknown names draw nothing.
void drawRegistered(cairo_t* cr, const std::string& name, double x, double y, double rot = 0,
                    double scaleX = 1, double scaleY = 1);
}  // namespace art
