#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

// Reading what comes from outside the program (saves, levels, settings, input files, payloads
// from the online services): every such text is parsed here, with a cap on its nesting depth,
// and every such file is checked before it is opened.
namespace eng {

// Deeper than any record the game writes (saves and levels nest three levels), shallow enough
// that copying, printing or freeing the value can never exhaust the stack.
constexpr int kMaxJsonDepth = 64;

// Parses JSON text. A text that is not JSON, or that nests arrays and objects deeper than
// maxDepth, gives a discarded value (is_discarded()); *error then says why and where
// ("at line 3, column 7: ..."). Never throws.
nlohmann::json parseJson(const std::string& text, std::string* error = nullptr,
                         int maxDepth = kMaxJsonDepth);

// The deepest nesting of arrays and objects in a JSON text, counted without parsing (strings are
// skipped), stopping as soon as maxDepth is passed. The byte where it was passed in *at.
bool jsonDeeperThan(const std::string& text, int maxDepth, std::size_t* at = nullptr);

// Reads a JSON number that must be a whole number fitting an int (saves and levels). Integers
// of either sign are checked against the int range as written (18446744073709551615 is out of
// range, never -1). A real number is taken only when wholeReals is set and it is whole and in
// range (2.0 for 2). False with the reason in *why ("is out of range", "is a fraction, not an
// integer", "is a string, not an integer", ...).
bool readWholeNumber(const nlohmann::json& v, int* out, std::string* why = nullptr,
                     bool wholeReals = false);

// Largest file the game reads as a whole (atlas pages are the largest, a few MB).
constexpr std::uint64_t kMaxFileBytes = 64ull << 20;

// Why a file on disk may not be read: "" when it may. Something that is there but is not a
// regular file (a folder, a FIFO, a device), or a file larger than maxBytes, is refused. A path
// the file system does not know (missing, or inside the Android package) gives "" too: opening
// it then reports what is wrong.
std::string fileRefusal(const std::string& path, std::uint64_t maxBytes = kMaxFileBytes);

// Reads a whole file from outside with the checks of fileRefusal made on the file opened: it is
// opened without blocking (a pipe in its place can never hang the open), must be a regular file
// of at most maxBytes, and is refused if it grows past that while it is read. nullopt with the
// reason in *why ("is a pipe, not a file", "cannot be opened: No such file or directory", ...).
std::optional<std::string> readOutsideFile(const std::string& path,
                                           std::uint64_t maxBytes = kMaxFileBytes,
                                           std::string* why = nullptr);

// Why an address may not be handed to the system's opener: "" when it may. Only http:// and
// https:// addresses with a host (a name, a number or a bracketed IPv6 number) are opened; a
// control character or a space anywhere refuses it. So a file:, javascript: or bare path, or a
// text that a program would take for an option, is never opened.
std::string addressRefusal(const std::string& url);

}  // namespace eng
