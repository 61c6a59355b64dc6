#include "Pack.h"

#include <algorithm>

namespace art {

namespace {

void sortForShelves(std::vector<PackItem*>& order) {
    std::sort(order.begin(), order.end(), [](const PackItem* a, const PackItem* b) {
        if (a->h != b->h) return a->h > b->h;
        if (a->w != b->w) return a->w > b->w;
        return a->name < b->name;
    });
}

// Places the items of `order` on one page; those that do not fit go to `rest` (in order) or,
// without `rest`, fail the packing.
bool fillPage(const std::vector<PackItem*>& order, int maxW, int maxH, int padding,
              std::vector<PackItem*>* rest, PageSize& used) {
    // Shelves are kept open: a later, lower item may still fill the end of an earlier shelf.
    struct Shelf {
        int y, h, x;
    };
    std::vector<Shelf> shelves;
    int nextY = 0;
    used = {};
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
            if (nextY + it->h > maxH || it->w > maxW) {
                if (!rest) return false;
                rest->push_back(it);
                continue;
            }
            shelves.push_back({nextY, it->h, it->w + padding});
            it->x = 0;
            it->y = nextY;
            nextY += it->h + padding;
        }
        used.w = std::max(used.w, it->x + it->w);
        used.h = std::max(used.h, it->y + it->h);
    }
    return true;
}

}  // namespace

bool packShelves(std::vector<PackItem>& items, int maxW, int maxH, int padding, int& outW,
                 int& outH) {
    std::vector<PackItem*> order;
    for (auto& it : items) order.push_back(&it);
    sortForShelves(order);
    PageSize used;
    if (!fillPage(order, maxW, maxH, padding, nullptr, used)) return false;
    outW = used.w;
    outH = used.h;
    return true;
}

bool packPages(std::vector<PackItem>& items, int maxSide, int padding,
               std::vector<PageSize>& pages) {
    pages.clear();
    std::vector<PackItem*> order;
    for (auto& it : items) order.push_back(&it);
    sortForShelves(order);
    while (!order.empty()) {
        std::vector<PackItem*> rest;
        PageSize used;
        fillPage(order, maxSide, maxSide, padding, &rest, used);
        if (rest.size() == order.size()) return false;  // the first one alone is too large
        const int page = static_cast<int>(pages.size());
        for (PackItem* it : order)
            if (std::find(rest.begin(), rest.end(), it) == rest.end()) it->page = page;
        pages.push_back(used);
        order = std::move(rest);
    }
    return true;
}

}  // namespace art
