#include "Pack.h"

#include <algorithm>

namespace art {

bool packShelves(std::vector<PackItem>& items, int maxW, int maxH, int padding, int& outW,
                 int& outH) {
    std::vector<PackItem*> order;
    for (auto& it : items) order.push_back(&it);
    std::sort(order.begin(), order.end(), [](const PackItem* a, const PackItem* b) {
        if (a->h != b->h) return a->h > b->h;
        if (a->w != b->w) return a->w > b->w;
        return a->name < b->name;
    });
    // Shelves are kept open: a later, lower item may still fill the end of an earlier shelf.
    struct Shelf {
        int y, h, x;
    };
    std::vector<Shelf> shelves;
    int usedW = 0, nextY = 0;
    for (PackItem* it : order) {
        bool placed = false;
        for (auto& s : shelves) {
            if (it->h <= s.h && s.x + it->w <= maxW) {
                it->x = s.x;
                it->y = s.y;
                s.x += it->w + padding;
                placed = true;
                break;
            }
        }
        if (!placed) {
            if (nextY + it->h > maxH || it->w > maxW) return false;
            shelves.push_back({nextY, it->h, it->w + padding});
            it->x = 0;
            it->y = nextY;
            nextY += it->h + padding;
        }
        usedW = std::max(usedW, it->x + it->w);
    }
    outW = usedW;
    outH = 0;
    for (auto& it : items) outH = std::max(outH, it.y + it.h);
    return true;
}

}  // namespace art
