/*
 * Reads and checks JSON text, whole numbers, files and web addresses, and gives a short reason for
 * whatever it refuses. parseJson measures the nesting before it lets the parser run, while
 * fileRefusal and readOutsideFile apply the same rules through refusalOf. The number and address
 * checks stand alone. No state is kept between calls, and a refusal comes back as a discarded
 * value, false, an empty optional or a non-empty reason.
 */
#include "engine/core/OutsideInput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cctype>
#include <cstring>

namespace eng {

// Counts brackets in one pass without recursion, so deep input costs no stack here. With maxDepth
// 2, the text [[[ returns true and sets *at to 2, the offset of the third bracket.
bool jsonDeeperThan(const std::string& text, int maxDepth, std::size_t* at) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // The character after a backslash is consumed unexamined, so an escaped quote does not
            // end the string and expose the brackets after it.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) {
                if (at) *at = i;
                return true;
            }
        } else if (c == ']' || c == '}') {
            // Stray closers must not push the count below zero, or the openers after them could
            // nest past maxDepth unnoticed. Mismatched brackets are left to the parser.
            if (depth > 0) --depth;
        }
    }
    return false;
}

namespace {
std::string where(const std::string& text, std::size_t at) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < at && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "at line " + std::to_string(line) + ", column " + std::to_string(column);
}
}  // namespace

namespace {
// Builds the value as the library's own parser does, but keeps the reason of a syntax error
// instead of throwing it (outside texts are often bad, and throwing is slow).
class DomKeepingError {
  public:
    // The false turns off the DOM parser's own throwing. It builds straight into `into`, which
    // must outlive this object.
    explicit DomKeepingError(nlohmann::json& into) : dom_(into, false) {}
    using json = nlohmann::json;
    bool null() { return dom_.null(); }
    bool boolean(bool v) { return dom_.boolean(v); }
    bool number_integer(json::number_integer_t v) { return dom_.number_integer(v); }
    bool number_unsigned(json::number_unsigned_t v) { return dom_.number_unsigned(v); }
    bool number_float(json::number_float_t v, const json::string_t& s) {
        return dom_.number_float(v, s);
    }
    bool string(json::string_t& v) { return dom_.string(v); }
    bool binary(json::binary_t& v) { return dom_.binary(v); }
    bool start_object(std::size_t n) { return dom_.start_object(n); }
    bool key(json::string_t& v) { return dom_.key(v); }
    bool end_object() { return dom_.end_object(); }
    bool start_array(std::size_t n) { return dom_.start_array(n); }
    bool end_array() { return dom_.end_array(); }
    // Returning false ends the parse and makes sax_parse return false. The message is copied
    // because the exception belongs to the parser.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        error = e.what();
        return false;
    }
    std::string error;

  private:
    nlohmann::detail::json_sax_dom_parser<json> dom_;
};
}  // namespace

// Text nested past maxDepth never reaches the parser. Failure gives a discarded value, which
// differs from the null that the valid text "null" gives, so callers can tell them apart with
// is_discarded().
nlohmann::json parseJson(const std::string& text, std::string* error, int maxDepth) {
    std::size_t at = 0;
    if (jsonDeeperThan(text, maxDepth, &at)) {
        if (error)
            *error = where(text, at) + ": nested deeper than " + std::to_string(maxDepth) +
                     " levels";
        return nlohmann::json(nlohmann::json::value_t::discarded);
    }
    nlohmann::json j;
    DomKeepingError sax(j);
    bool ok = false;
    try {
        ok = nlohmann::json::sax_parse(text, &sax);
    } catch (const std::exception& e) {
        // Anything thrown despite the non-throwing setup becomes an ordinary error, with ok still
        // false.
        sax.error = e.what();
    }
    if (ok && sax.error.empty()) {
        if (error) error->clear();
        return j;
    }
    // A message without "at line" in it is handed over whole.
    if (error) {
        // The parser's text reads "[json.exception.parse_error.101] parse error at line 3,
        // column 7: syntax error ..."; keep the part from "at line".
        const auto pos = sax.error.find("at line");
        *error = pos == std::string::npos ? sax.error : sax.error.substr(pos);
    }
    return nlohmann::json(nlohmann::json::value_t::discarded);
}

// Decides by the stored JSON type and writes *out only on success, so a preset value survives a
// refusal. With wholeReals 3.0 gives 3, without it 3.0 is refused, and 3.5 is refused either way.
bool readWholeNumber(const nlohmann::json& v, int* out, std::string* why, bool wholeReals) {
    auto refuse = [why](const char* text) {
        if (why) *why = text;
        return false;
    };
    // Tested before is_number_integer, which is true for unsigned values too. Read as signed,
    // 18446744073709551615 would turn into -1 and pass the range check.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(INT_MAX)) return refuse("is out of range");
        *out = static_cast<int>(u);
        return true;
    }
    if (v.is_number_integer()) {
        const auto s = v.get<std::int64_t>();
        if (s < INT_MIN || s > INT_MAX) return refuse("is out of range");
        *out = static_cast<int>(s);
        return true;
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // Must precede the cast, since converting a NaN, an infinity or an out-of-range double to
        // int is undefined behaviour.
        if (!std::isfinite(d) || d < static_cast<double>(INT_MIN) || d > static_cast<double>(INT_MAX))
            return refuse("is out of range");
        if (d != std::floor(d)) return refuse("is a fraction, not an integer");
        if (!wholeReals) return refuse("is written as a real number, not an integer");
        *out = static_cast<int>(d);
        return true;
    }
    if (v.is_string()) return refuse("is a string, not an integer");
    if (v.is_boolean()) return refuse("is a boolean, not an integer");
    if (v.is_null()) return refuse("is null, not an integer");
    if (v.is_array()) return refuse("is an array, not an integer");
    if (v.is_object()) return refuse("is an object, not an integer");
    return refuse("is not a number");
}

namespace {
// Returns the first reason that applies, or empty text for a regular file within the limit;
// exactly maxBytes is accepted. The type is settled first because st_size is a dependable length
// only for regular files.
std::string refusalOf(const struct stat& st, std::uint64_t maxBytes) {
    if (S_ISDIR(st.st_mode)) return "is a folder, not a file";
    if (S_ISFIFO(st.st_mode)) return "is a pipe, not a file";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "is a device, not a file";
    if (!S_ISREG(st.st_mode)) return "is not a regular file";
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes)
        return "is " + std::to_string(st.st_size) + " bytes, more than the " +
               std::to_string(maxBytes) + " a file may have";
    return "";
}
}  // namespace

std::string fileRefusal(const std::string& path, std::uint64_t maxBytes) {
    struct stat st {};
    // Empty text here means only that there is nothing to judge: a missing or unreachable path
    // gives it too, and the failure shows when the file is opened.
    if (::stat(path.c_str(), &st) != 0) return "";
    return refusalOf(st, maxBytes);
}

// Works on one descriptor, which each path after a successful open closes before returning. An
// empty file gives an empty string, not nullopt.
std::optional<std::string> readOutsideFile(const std::string& path, std::uint64_t maxBytes,
                                           std::string* why) {
    auto refuse = [&](const std::string& w) -> std::optional<std::string> {
        if (why) *why = w;
        return std::nullopt;
    };
    // Opened without waiting: the open of a pipe with no writer returns at once, and the checks
    // below are on what was opened, not on whatever the name pointed to a moment before.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return refuse(std::string("cannot be opened: ") + std::strerror(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        // Saved first, because close() may overwrite errno.
        const int err = errno;
        ::close(fd);
        return refuse(std::string("cannot be read: ") + std::strerror(err));
    }
    if (const std::string r = refusalOf(st, maxBytes); !r.empty()) {
        ::close(fd);
        return refuse(r);
    }
    // A regular file: reads block as they always do.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::string data;
    // The size only sets the reservation. The loop reads to the end of the file, so one that
    // reports 0 bytes but has content is still read.
    if (st.st_size > 0) data.reserve(static_cast<std::size_t>(st.st_size));
    char buf[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        // A signal interrupted the read before any data came, so it is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int err = errno;
            ::close(fd);
            return refuse(std::string("cannot be read: ") + std::strerror(err));
        }
        if (n == 0) break;
        data.append(buf, static_cast<std::size_t>(n));
        // The file may have grown since fstat. Checking after each append keeps the excess held in
        // memory to one buffer, at most 16384 bytes.
        if (data.size() > maxBytes) {
            ::close(fd);
            return refuse("grew past the " + std::to_string(maxBytes) +
                          " bytes a file may have while it was read");
        }
    }
    ::close(fd);
    return data;
}

// Judges the spelling only and resolves or contacts nothing. Empty text means no objection;
// otherwise the result is a phrase to put after the address.
std::string addressRefusal(const std::string& url) {
    for (const char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) return "holds a control character";
        if (u == ' ') return "holds a space";
    }
    // Only the url side is lowered, so `scheme` must be given in lower case.
    auto startsWith = [&](const char* scheme) {
        const std::size_t n = std::strlen(scheme);
        if (url.size() < n) return false;
        for (std::size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        return true;
    };
    std::size_t from = 0;
    if (startsWith("https://"))
        from = 8;
    else if (startsWith("http://"))
        from = 7;
    else
        return "is not an http:// or https:// address";
    // The authority ends at the first slash, question mark or hash, so an @ or colon later in the
    // path or query cannot affect the host.
    const std::size_t end = url.find_first_of("/?#", from);
    std::string authority =
        end == std::string::npos ? url.substr(from) : url.substr(from, end - from);
    // The last @ ends the user part: u@host:80 becomes host:80, and the colon split below leaves
    // host.
    if (const auto at = authority.rfind('@'); at != std::string::npos)
        authority = authority.substr(at + 1);
    std::string host = authority;
    // Handled apart because the colons inside the brackets would be taken for the start of a port.
    // Here [::1]:8080 has its bracket at 4 and yields ::1, while [] closes at 1 and has no host.
    if (!host.empty() && host[0] == '[') {  // an IPv6 literal, [::1]:8080
        const auto close = host.find(']');
        if (close == std::string::npos || close == 1) return "has no host";
        for (std::size_t i = 1; i < close; ++i)
            if (!std::isxdigit(static_cast<unsigned char>(host[i])) && host[i] != ':' &&
                host[i] != '.')
                return "has a host that is not a name or a number";
        host = host.substr(1, close - 1);
    } else {
        // Without a colon the whole text is kept; :80 alone leaves an empty host.
        host = host.substr(0, host.find(':'));
        if (host.empty()) return "has no host";
        if (host[0] == '-' || host[0] == '.') return "has a host that is not a name or a number";
        for (const char c : host)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '.')
                return "has a host that is not a name or a number";
    }
    return "";
}

}  // namespace eng
