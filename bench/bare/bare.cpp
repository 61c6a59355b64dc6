// The yardsticks scripts/measure.sh holds the game against: the least a program must do to show
// a window, to hold the game's pictures as textures, or to decode its files.
//   sc_bare window              opens the window the game opens and presents one frame
//   sc_bare drawn               the same, its one frame showing a coloured quad drawn as the
//                               game draws its quads (SDL_RenderGeometry)
//   sc_bare textures [seconds]  the same window holding every picture of the game as a texture,
//                               presenting frames for the given time (default 0)
//   sc_bare decode              the window, then every picture and sound effect decoded one after
//                               the other, then a frame
//   sc_bare held [seconds]      as textures, with the sound effects decoded and held as the game
//                               holds them, the sound device open
//   --headless (first)          the software renderer into a surface, as the headless game draws
// Each prints "first-frame NS" (wall clock, ns) at its first presented frame and "done NS" at the
// end, "cpu-from-us US" / "cpu-from NS" (process CPU time, wall clock) as its frames begin and
// "cpu-to-us" / "cpu-to" after them, and "set N" for the picture set it holds: the one the game chooses for the same drawable
// (the 2x pages when a design pixel covers 1.5 drawable pixels or more). ASSETS names the content
// folder (default: assets beside the program's source tree).
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/assets/ContentSet.h"

#ifndef SC_SOURCE_DIR
#define SC_SOURCE_DIR "."
#endif

namespace {
long long nowNs() {
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}
// Every page picture of each set, as the game loads them.
const std::vector<std::string> kPictures1x = {"atlas/art.png", "atlas/menu.png", "back/back1.png",
                                              "back/back2.png", "font/font_0.png"};
const std::vector<std::string> kPictures2x = {
    "atlas/art@2x_0.png",  "atlas/art@2x_1.png", "atlas/menu@2x_0.png", "atlas/menu@2x_1.png",
    "atlas/menu@2x_2.png", "back/back1@2x.png",  "back/back2@2x.png",   "font/font@2x_0.png"};
}  // namespace

int main(int argc, char** argv) {
    int a = 1;
    bool headless = false;
    if (a < argc && std::string(argv[a]) == "--headless") {
        headless = true;
        ++a;
    }
    const std::string mode = a < argc ? argv[a++] : "window";
    const double seconds = a < argc ? std::atof(argv[a]) : 0;
    const char* env = std::getenv("ASSETS");
    const std::string assets = env ? std::string(env) + "/" : std::string(SC_SOURCE_DIR) + "/assets/";
    if (headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER |
                 ((mode == "decode" || mode == "held") && !headless ? SDL_INIT_AUDIO : 0)) != 0) {
        std::fprintf(stderr, "sc_bare: %s\n", SDL_GetError());
        return 2;
    }
    SDL_Window* window = nullptr;
    SDL_Surface* target = nullptr;
    SDL_Renderer* r = nullptr;
    if (headless) {
        target = SDL_CreateRGBSurfaceWithFormat(0, 760, 500, 32, SDL_PIXELFORMAT_ARGB8888);
        r = SDL_CreateSoftwareRenderer(target);
    } else {
        window = SDL_CreateWindow("Strike Column", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  1140, 750, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (window)
            r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (window && !r)
            r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_PRESENTVSYNC);
    }
    if (!r) {
        std::fprintf(stderr, "sc_bare: no renderer: %s\n", SDL_GetError());
        return 2;
    }
    auto frame = [&] {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        if (mode == "drawn") {
            const SDL_Color c{200, 160, 40, 255};
            const SDL_Vertex v[4] = {{{100, 100}, c, {0, 0}},
                                     {{500, 100}, c, {1, 0}},
                                     {{500, 270}, c, {1, 1}},
                                     {{100, 270}, c, {0, 1}}};
            const int corners[6] = {0, 1, 2, 0, 2, 3};
            SDL_RenderGeometry(r, nullptr, v, 4, corners, 6);
        }
        SDL_RenderPresent(r);
    };
    frame();
    std::printf("first-frame %lld\n", nowNs());
    int drawW = 0, drawH = 0;
    SDL_GetRendererOutputSize(r, &drawW, &drawH);
    const int set = eng::ContentSet::choose(drawW, drawH, 760, 500);
    std::printf("set %d\n", set);
    std::vector<SDL_Texture*> textures;
    const bool holds = mode == "textures" || mode == "held";
    if (holds || mode == "decode") {
        for (const std::string& p : set == 2 ? kPictures2x : kPictures1x) {
            SDL_Surface* s = IMG_Load((assets + p).c_str());
            if (!s) {
                std::fprintf(stderr, "sc_bare: %s: %s\n", p.c_str(), IMG_GetError());
                continue;
            }
            if (holds) textures.push_back(SDL_CreateTextureFromSurface(r, s));
            SDL_FreeSurface(s);
        }
    }
    std::vector<Mix_Chunk*> sounds;
    const bool audio = (mode == "decode" || mode == "held") && !headless &&
                       Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
    if (audio) {
        for (int n = 1; n <= 22; ++n) {
            char file[64];
            std::snprintf(file, sizeof file, "sound/sound_%02d.ogg", n);
            Mix_Chunk* c = Mix_LoadWAV((assets + file).c_str());
            if (c && mode == "held")
                sounds.push_back(c);
            else if (c)
                Mix_FreeChunk(c);
        }
        if (mode == "decode") Mix_CloseAudio();
    }
    auto cpuMark = [](const char* name) {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        std::printf("%s-us %lld\n%s %lld\n", name,
                    static_cast<long long>(t.tv_sec) * 1000000LL + t.tv_nsec / 1000, name, nowNs());
    };
    cpuMark("cpu-from");
    const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(seconds * 1000);
    do {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (SDL_Texture* t : textures) SDL_RenderCopy(r, t, nullptr, nullptr);
        SDL_RenderPresent(r);
        if (headless) SDL_Delay(16);
    } while (SDL_GetTicks64() < end);
    cpuMark("cpu-to");
    std::printf("done %lld\n", nowNs());
    for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
    for (Mix_Chunk* c : sounds) Mix_FreeChunk(c);
    if (audio && mode == "held") Mix_CloseAudio();
    SDL_DestroyRenderer(r);
    if (window) SDL_DestroyWindow(window);
    if (target) SDL_FreeSurface(target);
    SDL_Quit();
    return 0;
}
