// The web yardstick the page's start is held against: built as the game's module is (the same
// libraries, flags and asset pack), it opens the canvas the game opens, holds every picture of
// the set the game would choose as a texture, and presents one frame, then tells the page
// (Module.scFirstFrame), as the game does at its first frame.
#include <SDL.h>
#include <SDL_image.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/ContentSet.h"

namespace {
const std::vector<std::string> kPictures1x = {"atlas/art.png", "atlas/menu.png", "back/back1.png",
                                              "back/back2.png", "font/font_0.png"};
const std::vector<std::string> kPictures2x = {
    "atlas/art@2x_0.png",  "atlas/art@2x_1.png", "atlas/menu@2x_0.png", "atlas/menu@2x_1.png",
    "atlas/menu@2x_2.png", "back/back1@2x.png",  "back/back2@2x.png",   "font/font@2x_0.png"};
SDL_Renderer* gRenderer = nullptr;
std::vector<SDL_Texture*> gTextures;
bool gShown = false;

void frame() {
    if (gShown) return;
    gShown = true;
    SDL_SetRenderDrawColor(gRenderer, 20, 30, 10, 255);
    SDL_RenderClear(gRenderer);
    if (!gTextures.empty()) SDL_RenderCopy(gRenderer, gTextures[0], nullptr, nullptr);
    SDL_RenderPresent(gRenderer);
    MAIN_THREAD_EM_ASM({ if (Module.scFirstFrame) Module.scFirstFrame(); });
}
}  // namespace

int main() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) return 1;
    double cw = 0, ch = 0;
    emscripten_get_element_css_size("#canvas", &cw, &ch);
    SDL_Window* w = SDL_CreateWindow("bare", 0, 0, int(std::lround(cw)), int(std::lround(ch)),
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    gRenderer = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (!gRenderer) return 1;
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(gRenderer, &ow, &oh);
    const int set = eng::ContentSet::choose(ow, oh, 760, 500);
    for (const auto& p : set == 2 ? kPictures2x : kPictures1x) {
        SDL_Surface* s = IMG_Load(("/assets/" + p).c_str());
        if (!s) continue;
        gTextures.push_back(SDL_CreateTextureFromSurface(gRenderer, s));
        SDL_FreeSurface(s);
    }
    emscripten_set_main_loop(frame, 0, 0);
    return 0;
}
