#include "engine/assets/ContentSet.h"

#include <algorithm>

namespace eng::ContentSet {

int choose(int drawW, int drawH, int designW, int designH) {
    if (drawW <= 0 || drawH <= 0 || designW <= 0 || designH <= 0) return 1;
    const double scale =
        std::min(static_cast<double>(drawW) / designW, static_cast<double>(drawH) / designH);
    return scale >= kDenseFrom ? 2 : 1;
}

std::string pathFor(const std::string& path, int scale) {
    if (scale <= 1) return path;
    std::string tag = std::to_string(scale);
    tag.insert(tag.begin(), '@');
    tag += 'x';
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    // A dot in a folder name, or none at all: the tag goes at the end.
    std::string out = path;
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        out += tag;
    else
        out.insert(dot, tag);
    return out;
}

}  // namespace eng::ContentSet
