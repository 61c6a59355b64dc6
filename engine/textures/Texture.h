#pragma once
#include <memory>
#include <string>

#include "engine/geom/Geom.h"

struct SDL_Texture;
struct SDL_Surface;
struct SDL_Renderer;

namespace eng {

// One GPU image (an atlas page, a background picture, a font page). It keeps its pixels as a
// surface too, so it can be recreated after a render-device reset.
class TextureSource {
  public:
    TextureSource(SDL_Renderer* renderer, SDL_Surface* surface);  // takes ownership of surface
    ~TextureSource();
    TextureSource(const TextureSource&) = delete;
    TextureSource& operator=(const TextureSource&) = delete;

    SDL_Texture* sdlTexture() const { return texture_; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool recreate(SDL_Renderer* renderer);  // after SDL_RENDER_DEVICE_RESET
    SDL_Surface* surface() const { return surface_; }

    // A renderer is about to be destroyed (it frees its textures itself): every source made with
    // it drops its texture, so a source that outlives the display never frees it twice.
    static void forgetRenderer(SDL_Renderer* renderer);

  private:
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    int width_ = 0, height_ = 0;
};

// A named region of a TextureSource. Sizes are design pixels (the art is drawn at 1 design px
// per texel). The atlas may give a pivot (attributes pivotX/pivotY); images made from the
// texture take it as their own pivot, so a unit's parts line up on the unit's origin.
struct Texture {
    std::string name;
    std::shared_ptr<TextureSource> source;
    Rect region;        // in source pixels
    double width = 0;   // = region.width
    double height = 0;  // = region.height
    double pivotX = 0;
    double pivotY = 0;
    bool placeholder = false;  // drawn for a name that is not packed
};

using TexturePtr = std::shared_ptr<const Texture>;

}  // namespace eng
