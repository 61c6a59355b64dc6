#include "engine/textures/Texture.h"

namespace eng {
TextureSource::TextureSource(SDL_Renderer*, SDL_Surface* surface) : surface_(surface) {}
TextureSource::~TextureSource() = default;
bool TextureSource::recreate(SDL_Renderer*) { return false; }
}  // namespace eng
