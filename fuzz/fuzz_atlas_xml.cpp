// A texture atlas description, read from a file as the game reads it, over a small picture.
#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "FuzzCommon.h"
#include "engine/assets/AssetManager.h"

namespace {
struct World {
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::string dir, xml, image;
    World() {
        namespace fs = std::filesystem;
        // In memory where the system has it: every input is written and read back as a file.
        const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        dir = (base / ("sc-fuzz-atlas-" + std::to_string(::getpid()))).string();
        fs::create_directories(dir);
        xml = dir + "/atlas.xml";
        image = dir + "/atlas.bmp";
        SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(pic, nullptr, 0xff336699u);
        SDL_SaveBMP(pic, image.c_str());
        SDL_FreeSurface(pic);
        target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(target);
    }
    ~World() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quiet();
    static World w;
    if (std::FILE* f = std::fopen(w.xml.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    eng::AssetManager assets(w.renderer, w.dir);
    // The picture named by the description (imagePath="atlas.bmp" reaches it), or the one
    // given by the caller, as the first byte decides.
    const bool named = size > 0 && (data[0] & 1);
    if (assets.loadAtlas(named ? "" : w.image, w.xml)) (void)assets.getTexture("a");
    return 0;
}
