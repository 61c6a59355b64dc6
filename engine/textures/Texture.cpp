/*
 * Owns the SDL textures behind pictures and keeps them usable when the renderer changes. A source
 * starts either with decoded pixels, uploaded at once, or with just a size and a reload function,
 * in which case decodeNow() makes the texture later. A registry of live sources lets
 * forgetRenderer() drop handles that die with a renderer, after which recreate() builds them again
 * from kept or reloaded pixels. The registry has no lock, so all of this belongs on one thread.
 */
#include "engine/textures/Texture.h"

#include <SDL.h>

#include <unordered_set>

#include "engine/core/Log.h"

namespace eng {

namespace {
SDL_Texture* makeTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
    if (!renderer || !surface) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, surface);
    if (!t) {
        Log::write(std::string("Texture: cannot create a ") + std::to_string(surface->w) + "x" +
                   std::to_string(surface->h) + " texture: " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // Art is scaled to the screen: smooth it.
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}
// Every live source, so a renderer going away can take its textures back (single thread).
std::unordered_set<TextureSource*>& liveSources() {
    static std::unordered_set<TextureSource*> s;
    return s;
}
}  // namespace

TextureSource::TextureSource(SDL_Renderer* renderer, SDL_Surface* surface, Reload reload)
    : surface_(surface), reload_(std::move(reload)) {
    // The source owns the surface from here on and frees it in dropPixels() or the destructor.
    if (surface_) {
        width_ = surface_->w;
        height_ = surface_->h;
    }
    texture_ = makeTexture(renderer, surface_);
    if (texture_) renderer_ = renderer;
    liveSources().insert(this);
}

TextureSource::TextureSource(SDL_Renderer* renderer, int width, int height, Reload reload)
    : pendingRenderer_(renderer), reload_(std::move(reload)), pending_(reload_ != nullptr),
      width_(width), height_(height) {
    liveSources().insert(this);
}

void TextureSource::decodeNow() {
    // Cleared before decoding, so a failed picture is not pending any more.
    pending_ = false;
    SDL_Surface* pixels = reload_ ? reload_() : nullptr;
    if (!pixels) return;  // the decoder said why; drawn as an empty area from now on
    // Regions were laid out from the announced size, so pixels of another size would be cut in the
    // wrong places.
    if (pixels->w == width_ && pixels->h == height_) {
        // The callback sees the pixels only during this call; they are freed at the end of the
        // function.
        if (decoded_) decoded_(pixels);
        texture_ = makeTexture(pendingRenderer_, pixels);
        if (texture_) renderer_ = pendingRenderer_;
    } else {
        Log::write("Texture: the picture is " + std::to_string(pixels->w) + "x" +
                   std::to_string(pixels->h) + ", its header said " + std::to_string(width_) +
                   "x" + std::to_string(height_) + "; not drawn");
    }
    decoded_ = nullptr;
    pendingRenderer_ = nullptr;
    SDL_FreeSurface(pixels);
}

void TextureSource::dropPixels() {
    // Pixels are given up only when reload_ can produce them again for recreate().
    if (!reload_ || !surface_) return;
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
}

TextureSource::~TextureSource() {
    liveSources().erase(this);
    if (texture_) SDL_DestroyTexture(texture_);
    if (surface_) SDL_FreeSurface(surface_);
}

bool TextureSource::recreate(SDL_Renderer* renderer) {
    if (pending_) {  // never drawn: made for the new renderer when it is
        pendingRenderer_ = renderer;
        // True here means the new renderer was noted; no texture exists yet.
        return renderer != nullptr;
    }
    // The old renderer must still exist at this point, or forgetRenderer() must have cleared the
    // handle first.
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    if (surface_) {
        texture_ = makeTexture(renderer, surface_);
    } else if (reload_ && renderer) {
        SDL_Surface* pixels = reload_();
        // A picture that changed size on disk would no longer match its regions.
        if (pixels && pixels->w == width_ && pixels->h == height_)
            texture_ = makeTexture(renderer, pixels);
        else if (pixels)
            Log::write("Texture: the picture to rebuild is now " + std::to_string(pixels->w) +
                       "x" + std::to_string(pixels->h) + ", not " + std::to_string(width_) +
                       "x" + std::to_string(height_) + "; not rebuilt");
        if (pixels) SDL_FreeSurface(pixels);
    }
    renderer_ = texture_ ? renderer : nullptr;
    return texture_ != nullptr;
}

std::size_t TextureSource::liveCount() {
    return liveSources().size();
}

std::size_t TextureSource::liveTextureCount() {
    std::size_t n = 0;
    for (const TextureSource* s : liveSources()) n += s->texture_ != nullptr;
    return n;
}

void TextureSource::forgetRenderer(SDL_Renderer* renderer) {
    if (!renderer) return;
    for (TextureSource* s : liveSources()) {
        if (s->renderer_ == renderer) {
            // SDL_DestroyRenderer frees the renderer's textures itself, so the handle is dropped
            // without destroying it. Otherwise the destructor or recreate() would free it a second
            // time.
            s->texture_ = nullptr;
            s->renderer_ = nullptr;
        }
        if (s->pendingRenderer_ == renderer) s->pendingRenderer_ = nullptr;
    }
}

void retarget(const TexturePtr& texture, const Texture& from) {
    if (!texture) return;
    // Made with make_shared<Texture> and handed out as const: the object itself is not const.
    auto& t = const_cast<Texture&>(*texture);
    // Everyone holding this texture sees the change at once. The name is not copied, so the
    // texture keeps its identity.
    t.source = from.source;
    t.region = from.region;
    t.width = from.width;
    t.height = from.height;
    t.pivotX = from.pivotX;
    t.pivotY = from.pivotY;
    t.placeholder = from.placeholder;
    t.opaque = from.opaque;
}

}  // namespace eng
