#pragma once
// Small level records and pictures for battlefield tests.
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/GV.h"
#include "engine/assets/AssetManager.h"

namespace fixture {

struct Cell {
    int key, column, row, value;
};

struct Level {
    int width = 40;
    int time = 120;
    int money = 300;
    int income = 5;
    std::vector<Cell> cells;
};

inline nlohmann::json levelJson(const Level& l) {
    nlohmann::json j;
    for (int k = 0; k < 6; ++k) {
        std::vector<int> d(static_cast<std::size_t>(l.width) * 8, 0);
        for (const auto& c : l.cells)
            if (c.key == k) d[static_cast<std::size_t>(c.column * 8 + c.row)] = c.value;
        j["data" + std::to_string(k)] = d;
    }
    j["time"] = l.time;
    j["width"] = l.width;
    j["type"] = 1;
    j["money"] = l.money;
    j["income"] = l.income;
    return j;
}

// Replaces the packed record of a mission.
inline void injectLevel(int mission, const Level& l) {
    GV::assets->addJson("level_" + std::to_string(mission), levelJson(l).dump());
}

// Every unit card counts as seen, so no card covers the top bar.
inline void allCardsSeen() {
    std::fill(GV::infoArr.begin(), GV::infoArr.end(), 1);
}

struct Picture {
    std::string name;
    int width, height;
};

// Writes a one-page atlas of plain pictures into a temporary folder and loads it, so a test
// knows the exact sizes and frame counts it works with.
inline bool loadPictures(const std::vector<Picture>& pics) {
    namespace fs = std::filesystem;
    static int serial = 0;
    fs::path dir = fs::temp_directory_path() /
                   ("sc-pics-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    fs::create_directories(dir);
    int w = 0, h = 0;
    for (const auto& p : pics) {
        w += p.width + 1;
        h = std::max(h, p.height);
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(w, 1), std::max(h, 1), 32,
                                                    SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 120, 40, 255));
    const std::string image = (dir / "pics.bmp").string();
    SDL_SaveBMP(s, image.c_str());
    SDL_FreeSurface(s);
    std::ofstream xml(dir / "pics.xml");
    xml << "<TextureAtlas imagePath=\"pics.bmp\">\n";
    int x = 0;
    for (const auto& p : pics) {
        xml << "<SubTexture name=\"" << p.name << "\" x=\"" << x << "\" y=\"0\" width=\"" << p.width
            << "\" height=\"" << p.height << "\"/>\n";
        x += p.width + 1;
    }
    xml << "</TextureAtlas>\n";
    xml.close();
    bool ok = GV::assets->loadAtlas(image, (dir / "pics.xml").string());
    std::error_code ec;
    fs::remove_all(dir, ec);
    return ok;
}

}  // namespace fixture
