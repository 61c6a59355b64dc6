#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/geom/Geom.h"

struct SDL_Texture;
struct SDL_Surface;
struct SDL_Renderer;

namespace eng {

// One GPU image (an atlas page, a background picture, a font page). After a render-device reset
// it is made again from its pixels: given a way to make them again (decoding the file anew), it
// may drop its surface once the texture exists (dropPixels), so a picture is held once; without
// one it keeps the surface. A run that may never draw (headless) can leave a picture undecoded
// until its first draw.
class TextureSource {
  public:
    // Pixels made anew for a rebuild; nullptr when they cannot be.
    using Reload = std::function<SDL_Surface*()>;
    // Takes ownership of surface.
    TextureSource(SDL_Renderer* renderer, SDL_Surface* surface, Reload reload = nullptr);
    // A picture of width x height texels that is decoded (by reload) only when it is first drawn.
    TextureSource(SDL_Renderer* renderer, int width, int height, Reload reload);
    ~TextureSource();
    TextureSource(const TextureSource&) = delete;
    TextureSource& operator=(const TextureSource&) = delete;

    // The GPU image; a picture not decoded yet is decoded and made into one first.
    SDL_Texture* sdlTexture() {
        if (!texture_ && pending_) decodeNow();
        return texture_;
    }
    // Whether the pixels are still to be decoded at the first draw.
    bool pending() const { return pending_; }
    // Called once with the pixels when a picture decoded at its first draw has them (before its
    // texture is drawn), so what is read from the pixels (opacity) is known by then.
    using Decoded = std::function<void(SDL_Surface*)>;
    void onDecoded(Decoded decoded) { decoded_ = std::move(decoded); }
    int width() const { return width_; }
    int height() const { return height_; }
    bool recreate(SDL_Renderer* renderer);  // after SDL_RENDER_DEVICE_RESET
    SDL_Surface* surface() const { return surface_; }  // nullptr once dropped
    // Frees the surface if the pixels can be made again.
    void dropPixels();

    // A renderer is about to be destroyed (it frees its textures itself): every source made with
    // it drops its texture, so a source that outlives the display never frees it twice.
    static void forgetRenderer(SDL_Renderer* renderer);
    // Sources alive now, and those of them holding a GPU texture (leak checks).
    static std::size_t liveCount();
    static std::size_t liveTextureCount();

  private:
    void decodeNow();
    SDL_Renderer* renderer_ = nullptr;
    SDL_Renderer* pendingRenderer_ = nullptr;  // the renderer a pending picture is made for
    SDL_Texture* texture_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    Reload reload_;
    Decoded decoded_;
    bool pending_ = false;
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
    bool opaque = false;       // every pixel of the region is fully opaque
};

using TexturePtr = std::shared_ptr<const Texture>;

// The same picture from another set takes this texture's place: its source, region and sizes
// replace this one's, so every image, clip and glyph that holds the texture draws the new texels
// from the next frame on. Only for textures the asset manager or a font made (never const
// objects).
void retarget(const TexturePtr& texture, const Texture& from);

}  // namespace eng
