#pragma once
#include <string>
#include <vector>

namespace art {

struct PackItem {
    std::string name;
    int w = 0, h = 0;
    int x = 0, y = 0;  // result
    int page = 0;      // result of packPages
};

// Shelf packing, tallest first (then widest, then by name), so the layout depends only on the
// set of sprites. Returns false if they do not fit into maxW x maxH; outW/outH get the used size.
bool packShelves(std::vector<PackItem>& items, int maxW, int maxH, int padding, int& outW,
                 int& outH);

struct PageSize {
    int w = 0, h = 0;
};

// The same packing over as many pages of at most maxSide square as the items need: what does
// not fit on one page starts the next. False only if one item alone is larger than a page.
bool packPages(std::vector<PackItem>& items, int maxSide, int padding,
               std::vector<PageSize>& pages);

}  // namespace art
