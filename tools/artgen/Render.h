#pragma once
#include <cairo.h>

#include <map>
#include <string>

#include "Registry.h"

namespace art {

// Draws one sprite into a new surface of w x h design pixels at `scale` texels each (caller
// destroys it).
cairo_surface_t* renderSprite(const Sprite& s, int scale = 1);

// Every sprite rendered once, by name.
class SpriteCache {
public:
    ~SpriteCache();
    cairo_surface_t* get(const std::string& name);
    const Sprite* find(const std::string& name) const;

private:
    std::map<std::string, cairo_surface_t*> surfaces_;
};

// Puts a sprite on cr with its pivot at (x, y), turned by rot and scaled.
void blit(cairo_t* cr, SpriteCache& cache, const std::string& name, double x, double y,
          double rot = 0, double scaleX = 1, double scaleY = 1);

int writeAssets(const std::string& dir);
int writeContact(const std::string& dir);

}  // namespace art
