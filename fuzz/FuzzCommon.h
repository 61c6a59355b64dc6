#pragma once
// Shared by the fuzz targets: quiet logs, and the input as text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"

namespace fuzz {
inline void quiet() {
    static const bool once = [] {
        eng::Log::setQuiet(true);
        return true;
    }();
    (void)once;
}
inline std::string text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}
}  // namespace fuzz
