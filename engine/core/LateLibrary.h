#pragma once
#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

namespace eng {

// A shared library the game opens on first use instead of at start-up: the desktop executable
// then starts without mapping and relocating it (and the dozens of libraries it pulls in), and a
// run that never plays a sound or decodes a picture never loads them at all. The library stays
// loaded until the process ends; a library that cannot be opened is tried once.
class LateLibrary {
  public:
    // `soname` opened, and each of `functions` found in it, in the order given. Null when the
    // library or one of the functions cannot be found: `error` (if given) then says why, naming
    // the library. The same soname asked again returns the same library (or the same error).
    static const LateLibrary* open(const std::string& soname,
                                   std::initializer_list<const char*> functions,
                                   std::string* error = nullptr);

    const std::string& soname() const { return soname_; }
    // The address of the i-th function asked for.
    void* function(std::size_t i) const { return functions_.at(i); }

  private:
    LateLibrary() = default;
    std::string soname_;
    void* handle_ = nullptr;
    std::vector<void*> functions_;
};

}  // namespace eng
