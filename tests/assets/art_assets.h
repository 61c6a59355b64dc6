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

// The two picture sets: 1x, and 2x for dense screens (the same names and design sizes at twice
// the texels, on as many pages as it takes).
constexpr int kScales[] = {1, 2};

// "atlas/art.xml" in set 2 is "atlas/art@2x.xml".
inline std::string setFile(const std::string& rel, int scale) {
    if (scale == 1) return rel;
    const auto dot = rel.find_last_of('.');
    return rel.substr(0, dot) + "@" + std::to_string(scale) + "x" + rel.substr(dot);
}

struct SubTex {
    std::string atlas;
    int page = 0;                // index into Atlas::pages
    int x = 0, y = 0, w = 0, h = 0;  // texels of its page
    double pivotX = 0, pivotY = 0;
};

struct Atlas {
    int scale = 1;
    std::vector<std::string> pages;  // image files relative to assets/, in page order
    std::map<std::string, SubTex> subs;
    std::vector<std::string> order;  // as listed, duplicates included
};

// Reads atlas/<name>.xml of a set: one page named by the root's imagePath, or several <Page>s.
inline Atlas loadAtlas(const std::string& name, int scale = 1) {
    Atlas a;
    a.scale = scale;
    pugi::xml_document doc;
    if (!doc.load_file(assetPath(setFile("atlas/" + name + ".xml", scale)).c_str())) return a;
    auto root = doc.child("TextureAtlas");
    std::vector<pugi::xml_node> pageNodes;
    if (root.child("Page")) {
        for (auto p : root.children("Page")) pageNodes.push_back(p);
    } else {
        pageNodes.push_back(root);
    }
    for (const auto& p : pageNodes) {
        const int page = int(a.pages.size());
        a.pages.push_back("atlas/" + std::string(p.attribute("imagePath").as_string()));
        for (auto s : p.children("SubTexture")) {
            SubTex t;
            t.atlas = name;
            t.page = page;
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

// All sub-textures of both atlases of a set, by name. With inDesignPixels, sizes and pivots are
// divided by the set's scale, so both sets can be held to the same design sizes.
inline std::map<std::string, SubTex> allSubTextures(int scale = 1, bool inDesignPixels = false) {
    std::map<std::string, SubTex> all;
    for (const char* n : {"art", "menu"}) {
        Atlas a = loadAtlas(n, scale);
        for (auto [name, t] : a.subs) {
            if (inDesignPixels) {
                t.w /= scale;
                t.h /= scale;
                t.pivotX /= scale;
                t.pivotY /= scale;
            }
            all.emplace(name, t);
        }
    }
    return all;
}

}  // namespace arttest
