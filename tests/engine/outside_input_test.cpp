/*
 * Tests the guards on JSON and files that come from outside the program: nesting depth, whole
 * numbers, and what may be read as a file. The file tests share one table of things that are not
 * regular files, each made at a fresh path in a temporary folder, and put it through fileRefusal,
 * AssetManager::readFile and readOutsideFile. The last test runs no reader; it scans the sources
 * on disk for direct parser calls.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <regex>

#include "TempFolder.h"
#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/core/OutsideInput.h"

using namespace eng;

namespace {

TEST(ParseJson, NestingIsCappedBeforeAnythingIsBuilt) {
    struct Case {
        const char* what;
        std::string text;
        bool decodes;
        const char* said;  // part of the reason when it does not
    };
    auto nest = [](int depth, char open, char close, const std::string& inner = "") {
        std::string s;
        // An object needs a key before its nested value, so two levels of '{' give {"k":{"k":0}}.
        // The innermost 0 adds no depth.
        for (int i = 0; i < depth; ++i) s += open == '{' ? "{\"k\":" : std::string(1, open);
        s += inner.empty() ? "0" : inner;
        for (int i = 0; i < depth; ++i) s += close;
        return s;
    };
    // The cap itself is allowed and one more is refused; the expected messages spell it out as 64,
    // so they change together with kMaxJsonDepth. In the text case the escaped quote must not end
    // the string, or the 1000 '{' after it would count as nesting. In the "oops" case two spaces
    // stand before the bad word on the third line, hence column 3.
    const Case cases[] = {
        {"arrays at the cap", nest(kMaxJsonDepth, '[', ']'), true, ""},
        {"arrays one past the cap", nest(kMaxJsonDepth + 1, '[', ']'), false, "deeper than 64"},
        {"objects one past the cap", nest(kMaxJsonDepth + 1, '{', '}'), false, "deeper than 64"},
        {"100000 arrays", std::string(100000, '[') + std::string(100000, ']'), false, "deeper"},
        {"100000 arrays never closed", std::string(100000, '['), false, "deeper"},
        {"brackets inside a text do not count",
         "[\"" + std::string(1000, '[') + "\\\"" + std::string(1000, '{') + "\"]", true, ""},
        {"not JSON, with its place", "{\n  \"a\": 1,\n  oops}", false, "at line 3, column 3"},
        {"empty", "", false, "at line 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts non-empty so that a successful parse has to clear it.
        std::string why = "stale";
        const nlohmann::json j = parseJson(c.text, &why);
        EXPECT_EQ(!j.is_discarded(), c.decodes);
        if (c.decodes)
            EXPECT_EQ(why, "");
        else
            EXPECT_NE(why.find(c.said), std::string::npos) << why;
    }
}

TEST(ReadWholeNumber, TakesOnlyWholeNumbersThatFitAnInt) {
    struct Case {
        const char* text;
        // Handed to readWholeNumber: lets a real such as 2.0 pass when its value is whole.
        bool wholeReals;
        bool ok;
        int value;
        const char* why;
    };
    // The lowest int is written as -2147483647 - 1 because 2147483648 alone does not fit an int.
    // 18446744073709551615 is the largest unsigned 64-bit value; taken as signed it would turn
    // into -1 and seem to fit. 1e30 is reported as out of range even where reals are not taken,
    // while 2.0 is then refused for being a real.
    const Case cases[] = {
        {"2147483647", false, true, 2147483647, ""},
        {"-2147483648", false, true, -2147483647 - 1, ""},
        {"2147483648", false, false, 0, "out of range"},
        {"-2147483649", false, false, 0, "out of range"},
        {"18446744073709551615", false, false, 0, "out of range"},
        {"18446744073709551615", true, false, 0, "out of range"},
        {"9223372036854775808", true, false, 0, "out of range"},
        {"1e30", false, false, 0, "out of range"},
        {"-1e30", true, false, 0, "out of range"},
        {"2.5", true, false, 0, "a fraction"},
        {"2.0", false, false, 0, "real number"},
        {"2.0", true, true, 2, ""},
        {"-0.0", true, true, 0, ""},
        {"\"3\"", true, false, 0, "a string"},
        {"true", true, false, 0, "a boolean"},
        {"null", true, false, 0, "null"},
        {"[1]", true, false, 0, "an array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.wholeReals ? " (reals taken)" : ""));
        // No row expects 12345, so a value written on a refusal shows up.
        int v = 12345;
        std::string why;
        EXPECT_EQ(readWholeNumber(nlohmann::json::parse(c.text), &v, &why, c.wholeReals), c.ok);
        if (c.ok) {
            EXPECT_EQ(v, c.value);
        } else {
            EXPECT_EQ(v, 12345) << "left as it was";
            EXPECT_NE(why.find(c.why), std::string::npos) << why;
            EXPECT_EQ(why.find("fraction") != std::string::npos,
                      std::string(c.why) == "a fraction")
                << "only a number with a fractional part is called a fraction: " << why;
        }
    }
}

// Things that are not files, in a file's place; and a file that is too large.
struct NotAFile {
    const char* what;
    // Puts the thing at the given path, where nothing may exist yet: mkfifo and create_symlink
    // both fail on a taken name.
    std::function<void(const std::string&)> make;
    const char* said;
};
// Nothing writes to the pipe, so an ordinary blocking open for reading would hang the test. The
// device is reached through a symbolic link, so the check has to look at the link's target, and
// reading /dev/zero would never come to an end. The ASSERT in the pipe's lambda leaves only the
// lambda, not the test that called it.
const NotAFile kNotAFile[] = {
    {"a folder", [](const std::string& p) { std::filesystem::create_directories(p); },
     "is a folder"},
    {"a pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "is a pipe"},
    {"the zero device", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); },
     "is a device"},
};

TEST(FileRefusal, OnlyRegularFilesOfASaneSizeAreRead) {
    TempFolder dir("sc-outside");
    for (const NotAFile& c : kNotAFile) {
        SCOPED_TRACE(c.what);
        const std::string p = dir.file(std::string("x-") + c.what);
        c.make(p);
        EXPECT_NE(fileRefusal(p).find(c.said), std::string::npos) << fileRefusal(p);
    }
    // The temporary stream closes at the end of the statement, so all five bytes are in the file
    // before its size is checked. The limit is inclusive: 5 bytes pass a limit of 5 and fail a
    // limit of 4.
    std::ofstream(dir.file("small")) << "12345";
    EXPECT_EQ(fileRefusal(dir.file("small"), 5), "");
    EXPECT_NE(fileRefusal(dir.file("small"), 4).find("more than the 4"), std::string::npos);
    // An empty answer means no objection, not that the file can be read.
    EXPECT_EQ(fileRefusal(dir.file("missing")), "") << "opening it says what is wrong";
}

TEST(AssetFiles, ReadFileRefusesWhatIsNotAFileAndSaysSo) {
    TempFolder dir("sc-outside");
    for (const NotAFile& c : kNotAFile) {
        SCOPED_TRACE(c.what);
        const std::string p = dir.file(std::string("level-") + c.what + ".json");
        c.make(p);
        // Made anew for each case, so the count below covers one refusal: a single line holding
        // both the path and the reason.
        LogCapture log;
        EXPECT_EQ(AssetManager::readFile(p), std::nullopt);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(p), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(c.said), std::string::npos) << log.lines()[0];
    }
    std::ofstream(dir.file("ok.json")) << "[1]";
    EXPECT_EQ(AssetManager::readFile(dir.file("ok.json")), std::optional<std::string>("[1]"));
}

// The checked reader makes its checks on what it opened: nothing is waited on, nothing but a
// regular file of a sane size is read.
TEST(ReadOutsideFile, ReadsOnlyRegularFilesAndNeverWaitsOnAPipe) {
    TempFolder dir("sc-outside");
    for (const NotAFile& c : kNotAFile) {
        SCOPED_TRACE(c.what);
        const std::string p = dir.file(std::string("r-") + c.what);
        c.make(p);
        std::string why;
        EXPECT_EQ(readOutsideFile(p, kMaxFileBytes, &why), std::nullopt);
        EXPECT_NE(why.find(c.said), std::string::npos) << why;
    }
    std::ofstream(dir.file("small")) << "12345";
    std::string why;
    EXPECT_EQ(readOutsideFile(dir.file("small"), 5, &why), std::optional<std::string>("12345"));
    EXPECT_EQ(readOutsideFile(dir.file("small"), 4, &why), std::nullopt);
    EXPECT_NE(why.find("more than the 4"), std::string::npos) << why;
    // Unlike fileRefusal, which has no objection to a missing path, this reader does the opening
    // itself and so must report the system's error.
    EXPECT_EQ(readOutsideFile(dir.file("missing"), 5, &why), std::nullopt);
    EXPECT_NE(why.find("cannot be opened: No such file"), std::string::npos) << why;
    std::ofstream(dir.file("empty"));
    // An empty file is a successful read of an empty string, distinct from the nullopt of a
    // refusal.
    EXPECT_EQ(readOutsideFile(dir.file("empty")), std::optional<std::string>(""));
}

}  // namespace

// Every JSON text from outside goes through a capped reader. A direct call of the library's
// parser anywhere in the program's sources is a text that could nest without a cap; only the
// readers themselves may call it: the general one, and the saved record's, which also caps the
// length of its arrays and checks the depth with the general reader's own test first.
TEST(OutsideInput, NoSourceParsesJsonAroundTheCappedReader) {
    namespace fs = std::filesystem;
    // Spaces are allowed around the colons and before the parenthesis, and a prefix such as
    // nlohmann:: does not hide a call. The match is on plain text, so a call quoted in a comment
    // counts too.
    const std::regex direct(R"(json\s*::\s*(parse|sax_parse|from_cbor|from_msgpack|from_ubjson|from_bson|from_bjdata)\s*\()");
    const fs::path root = SC_SOURCE_DIR;
    const fs::path reader = root / "engine/core/OutsideInput.cpp";
    const fs::path recordReader = root / "game/persistence/SavedRecord.cpp";
    {
        std::ifstream in(recordReader);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Both searches are for exact text, so renaming or reformatting either call in the saved
        // record's reader means updating them here. If the depth check is gone, find gives npos,
        // the largest size_t, and the comparison below fails as it does for a wrong order.
        const auto depth = text.find("eng::jsonDeeperThan(text, eng::kMaxJsonDepth)");
        const auto parse = text.find("json::sax_parse(");
        ASSERT_NE(parse, std::string::npos) << recordReader;
        EXPECT_LT(depth, parse) << "the saved record's reader parses before it checks the depth";
    }
    std::vector<std::string> found;
    std::size_t files = 0;
    // The tests folder is not scanned, so the direct parse call in the whole-number test above is
    // not reported.
    for (const char* top : {"engine", "game", "app", "tools"}) {
        for (const auto& e : fs::recursive_directory_iterator(root / top)) {
            const std::string ext = e.path().extension().string();
            // The two readers are skipped by comparing whole paths, which works because both sides
            // are built from the same root.
            if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h") || e.path() == reader ||
                e.path() == recordReader)
                continue;
            ++files;
            std::ifstream in(e.path());
            std::string line;
            for (int n = 1; std::getline(in, line); ++n)
                if (std::regex_search(line, direct))
                    found.push_back(fs::relative(e.path(), root).string() + ":" +
                                    std::to_string(n) + ": " + line);
        }
    }
    // A scan that met no sources would find no calls and pass, so a least number of files is
    // required.
    EXPECT_GT(files, 100u) << "the sources were not found under " << root;
    for (const auto& f : found) ADD_FAILURE() << "JSON parsed around eng::parseJson: " << f;
}
