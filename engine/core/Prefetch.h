#pragma once

namespace eng {

// Asks for the first two cache lines of an object a walk will reach a few turns on, so that its
// memory is there when its turn comes: a big battle's objects do not all stay in the cache from
// one frame to the next. Only a hint (nothing is read); an empty slot asks for nothing.
inline void prefetchTwoLines(const void* p) {
    if (!p) return;
    __builtin_prefetch(p);
    __builtin_prefetch(static_cast<const char*>(p) + 64);
}

}  // namespace eng
