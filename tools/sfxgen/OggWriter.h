#pragma once
#include <string>
#include <vector>

namespace sfx {

// Encodes interleaved samples (-1..1) as Ogg Vorbis. The stream serial is fixed and the comment
// header carries no tags, so the same samples always give the same file.
bool writeOgg(const std::string& path, const std::vector<float>& interleaved, int channels,
              int rate, float quality, int serial, std::string* error);

}  // namespace sfx
