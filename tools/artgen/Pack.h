#pragma once
#include <string>
#include <vector>

namespace art {

struct PackItem {
    std::string name;
    int w = 0, h = 0;
    int x = 0, y = 0;  // result
};

// Shelf packing, tallest first (then widest, then by name), so the layout depends only on the
// set of sprites. Returns false if they do not fit into maxW x maxH; outW/outH get the used size.
bool packShelves(std::vector<PackItem>& items, int maxW, int maxH, int padding, int& outW,
                 int& outH);

}  // namespace art
