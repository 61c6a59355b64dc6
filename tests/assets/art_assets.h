#pragma once
// Reads the committed picture assets (atlases, manifest, backgrounds) for the art tests.
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <sstream>
#include <string>

namespace arttest {

inline std::string assetPath(const std::string& rel) {
    return std::string(SC_SOURCE_DIR) + "/assets/" + rel;
}

struct SubTex {
    std::string atlas;
    int x = 0, y = 0, w = 0, h = 0;
    double pivotX = 0, pivotY = 0;
};

struct Atlas {
    std::string imagePath;
    std::map<std::string, SubTex> subs;
    std::vector<std::string> order;  // as listed, duplicates included
};

inline Atlas loadAtlas(const std::string& name) {
    Atlas a;
    pugi::xml_document doc;
    if (!doc.load_file(assetPath("atlas/" + name + ".xml").c_str())) return a;
    auto root = doc.child("TextureAtlas");
    a.imagePath = root.attribute("imagePath").as_string();
    for (auto s : root.children("SubTexture")) {
        SubTex t;
        t.atlas = name;
        t.x = s.attribute("x").as_int();
        t.y = s.attribute("y").as_int();
        t.w = s.attribute("width").as_int();
        t.h = s.attribute("height").as_int();
        t.pivotX = s.attribute("pivotX").as_double();
        t.pivotY = s.attribute("pivotY").as_double();
        std::string n = s.attribute("name").as_string();
        a.order.push_back(n);
        a.subs[n] = t;
    }
    return a;
}

inline nlohmann::json loadManifest() {
    std::ifstream in(assetPath("manifest.json"));
    std::stringstream ss;
    ss << in.rdbuf();
    return nlohmann::json::parse(ss.str(), nullptr, false);
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Loads a png as 32-bit RGBA so pixels can be read directly.
inline Surface loadRGBA(const std::string& rel) {
    SDL_Surface* raw = IMG_Load(assetPath(rel).c_str());
    if (!raw) return nullptr;
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    return Surface(conv);
}

inline uint32_t pixel(const SDL_Surface* s, int x, int y) {
    const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
    uint32_t v;
    std::memcpy(&v, row + x * 4, 4);
    return v;
}

inline int alphaAt(const SDL_Surface* s, int x, int y) {
    const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
    return row[x * 4 + 3];
}

// All sub-textures of both atlases, by name.
inline std::map<std::string, SubTex> allSubTextures() {
    std::map<std::string, SubTex> all;
    for (const char* n : {"art", "menu"}) {
        Atlas a = loadAtlas(n);
        all.insert(a.subs.begin(), a.subs.end());
    }
    return all;
}

}  // namespace arttest
