#pragma once
#include <string>

namespace eng {

// The pictures and the font come in two sets: 1x, and 2x with twice the texels per design pixel,
// the same names and the same sizes in design pixels. A 2x file lies beside its 1x file as
// name@2x.ext ("atlas/art@2x.xml" beside "atlas/art.xml"); a 2x atlas may span several pages.
namespace ContentSet {

// A design pixel must cover at least this many drawable pixels each way for the 2x set.
constexpr double kDenseFrom = 1.5;

// The set (1 or 2) for a drawable of drawW x drawH pixels that shows a design area of
// designW x designH, fitted uniformly. Unusable sizes give 1.
int choose(int drawW, int drawH, int designW, int designH);

// The file of `path` in set `scale`: "back/back1.png" at 2 is "back/back1@2x.png"; at 1 the path
// itself.
std::string pathFor(const std::string& path, int scale);

}  // namespace ContentSet

}  // namespace eng
