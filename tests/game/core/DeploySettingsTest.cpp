/*
 * Checks how deploy settings are built from defaults, overridden by JSON text and loaded from a
 * file. Parsing starts from a base, replaces the keys the text names and reports a refusal through
 * its return value and an error string. Loading goes through a file on disk, falls back to the
 * defaults when the file is missing or refused, and logs the reason. Addresses meant to be opened
 * are held to web schemes with a host.
 */
#include <gtest/gtest.h>

#include "engine/core/OutsideInput.h"

#include <fstream>

#include "core/DeploySettings.h"
#include "engine/core/Log.h"
#include "tests/engine/TempFolder.h"

TEST(DeploySettings, DefaultsFillEveryEntry) {
    const DeploySettings d = DeploySettings::defaults();
    // The list holds pointers into d, so d has to be a named object that outlives the loop.
    for (const std::string* s : {&d.rateUrl, &d.moreGame1Url, &d.moreGame2Url, &d.leaderboardId,
                                 &d.googlePlayClientID, &d.trackingId})
        EXPECT_FALSE(s->empty());
    for (const auto& a : d.achievementIds) EXPECT_FALSE(a.empty());
    EXPECT_NE(d.moreGame1Url, d.moreGame2Url);
}

TEST(DeploySettings, OverrideReplacesOnlyItsKeys) {
    const DeploySettings base = DeploySettings::defaults();
    DeploySettings out;
    std::string error;
    // The unknown key is passed over without failing the parse, and keys absent from the text come
    // out with the values of base.
    ASSERT_TRUE(DeploySettings::parse(R"({"rateUrl":"https://example.org/rate","unknown":3})", base,
                                      out, error))
        << error;
    EXPECT_EQ(out.rateUrl, "https://example.org/rate");
    EXPECT_EQ(out.moreGame1Url, base.moreGame1Url);
    EXPECT_EQ(out.achievementIds, base.achievementIds);
}

TEST(DeploySettings, FaultsAreRefusedWithTheirReason) {
    // The 65th opening bracket is the first one past the limit of 64, hence column 65 in the
    // expected message. The string must outlive the table below, which keeps only its c_str
    // pointer.
    const std::string deep = std::string(100, '[') + std::string(100, ']');
    struct Case {
        const char* text;
        const char* reason;  // how the message begins
    } cases[] = {
        {"{", "not JSON (at line 1, column 2"},
        {deep.c_str(), "not JSON (at line 1, column 65: nested deeper than 64"},
        {"[1,2]", "not a JSON object"},
        {R"({"rateUrl":5})", "\"rateUrl\" is not a text"},
        {R"({"achievementIds":["a","b"]})", "\"achievementIds\" is not a list of 5 texts"},
        {R"({"achievementIds":["a","b","c","d",5]})", "\"achievementIds\" is not a list of 5 texts"},
        // A store page goes to the system's opener: only a web address with a host.
        {R"({"rateUrl":"file:///etc/passwd"})", "\"rateUrl\" is not an http:// or https:// address"},
        {R"j({"moreGame1Url":"javascript:alert(1)"})j", "\"moreGame1Url\" is not an http://"},
        {R"({"moreGame2Url":"--help"})", "\"moreGame2Url\" is not an http://"},
        {R"({"moreGame2Url":"/usr/bin/xterm"})", "\"moreGame2Url\" is not an http://"},
        {R"({"rateUrl":"https:///path"})", "\"rateUrl\" has no host"},
        {R"({"rateUrl":"https://example.test/\nx"})", "\"rateUrl\" holds a control character"},
    };
    const DeploySettings base = DeploySettings::defaults();
    for (const auto& c : cases) {
        DeploySettings out;
        // A marker that is neither a default nor a value from the table: if a refused parse wrote
        // base or a partial result into out, the marker would be gone.
        out.rateUrl = "untouched";
        std::string error;
        EXPECT_FALSE(DeploySettings::parse(c.text, base, out, error)) << c.text;
        // Only the start of the message is compared, so a row can leave out the tail, such as the
        // wording after the column number.
        EXPECT_EQ(error.substr(0, std::string(c.reason).size()), c.reason) << c.text;
        EXPECT_EQ(out.rateUrl, "untouched") << c.text;
    }
}

TEST(DeploySettings, LoadKeepsDefaultsOnABadFileAndSaysSo) {
    TempFolder dir;
    const std::string path = dir.file("deploy.json");
    {
        // The stream is a temporary, destroyed at the end of this statement, so the text is
        // flushed and the file closed before load reads it.
        std::ofstream(path) << R"({"trackingId": 7})";
    }
    eng::LogCapture log;
    const DeploySettings d = DeploySettings::load(path);
    EXPECT_EQ(d.trackingId, DeploySettings::defaults().trackingId);
    EXPECT_TRUE(log.contains("deploy settings: " + path + ": \"trackingId\" is not a text"));

    {
        // Opening the stream again truncates the file, and the next load must pick up the new
        // content from the same path.
        std::ofstream(path) << R"({"trackingId": "UA-OTHER"})";
    }
    EXPECT_EQ(DeploySettings::load(path).trackingId, "UA-OTHER");
    // Cleared so that the check below can only match a message logged by loading the missing file.
    log.clear();
    EXPECT_EQ(DeploySettings::load(dir.file("missing.json")).rateUrl,
              DeploySettings::defaults().rateUrl);
    EXPECT_TRUE(log.contains("cannot read"));
}

// No store page set is allowed (the screens then say that nothing is opened); a web address of
// either scheme is taken as written.
TEST(DeploySettings, StorePagesAreWebAddressesOrNothing) {
    DeploySettings out;
    std::string error;
    // An upper-case scheme, a port with query and fragment, and a bracketed IPv6 host must all be
    // accepted and kept character for character, with no normalising.
    ASSERT_TRUE(DeploySettings::parse(
        R"({"rateUrl":"","moreGame1Url":"HTTP://shop.example.test:8080/a?b=c#d","moreGame2Url":"https://[::1]/x"})",
        DeploySettings::defaults(), out, error))
        << error;
    EXPECT_EQ(out.rateUrl, "");
    EXPECT_EQ(out.moreGame1Url, "HTTP://shop.example.test:8080/a?b=c#d");
    EXPECT_EQ(out.moreGame2Url, "https://[::1]/x");
    // The list elements are strings of their own, so they stay valid after the temporary settings
    // they were taken from are gone. An empty refusal means the address is accepted.
    for (const std::string& url : {DeploySettings::defaults().rateUrl,
                                   DeploySettings::defaults().moreGame1Url,
                                   DeploySettings::defaults().moreGame2Url})
        EXPECT_EQ(eng::addressRefusal(url), "") << "the built-in page " << url;
}

