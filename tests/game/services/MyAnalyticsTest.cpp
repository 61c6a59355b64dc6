/*
 * Starts the game in a harness with a substitute analytics tracker and checks what reaches it. The
 * tracker is handed over through the harness options and held by shared_ptr, so the test can still
 * read its record after the harness is gone. A normal start must name the tracker with the
 * deployment id, then set the home screen, then send, in that order.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/DeploySettings.h"
#include "core/Main.h"
#include "engine/core/Log.h"
#include "engine/services/GameServicesClient.h"
#include "support/Harness.h"

namespace {
// A tracker that keeps the hits it would send.
struct RecordingTracker : eng::AnalyticsTracker {
    bool supported = true;
    bool throws = false;
    std::vector<std::string> calls;
    bool isSupported() const override { return supported; }
    void getTracker(const std::string& id) override {
        // Throws before recording, so a refused tracker leaves calls empty, as the failing case
        // expects.
        if (throws) throw std::runtime_error("tracker refused");
        calls.push_back("tracker " + id);
    }
    void setScreenName(const std::string& n) override { calls.push_back("screen " + n); }
    void sendScreenView() override { calls.push_back("send"); }
};

TEST(MyAnalytics, EachStartSendsOneHomeViewUnderTheDeploymentId) {
    DeploySettings before = DeploySettings::current(), d = before;
    d.trackingId = "UA-test-7";
    // Goes into use before the harness is built, because the id is picked up while the game
    // starts.
    DeploySettings::use(d);
    auto tracker = std::make_shared<RecordingTracker>();
    Harness::Options o;
    o.analytics = tracker;
    {
        Harness h(o);
        h.stepSeconds(2);
    }
    DeploySettings::use(before);
    EXPECT_EQ(tracker->calls,
              (std::vector<std::string>{"tracker UA-test-7", "screen Home", "send"}));
}

TEST(MyAnalytics, AnUnsupportedOrFailingTrackerSendsNothingAndTheGameStarts) {
    for (bool unsupported : {true, false}) {
        auto tracker = std::make_shared<RecordingTracker>();
        // The first pass is unsupported and silent; the second is supported but throws, so only
        // the second expects the refusal in the log.
        tracker->supported = !unsupported;
        tracker->throws = !unsupported;
        eng::LogCapture log;
        Harness::Options o;
        o.analytics = tracker;
        Harness h(o);
        EXPECT_TRUE(h.main()._isGameInit);
        EXPECT_TRUE(tracker->calls.empty());
        EXPECT_EQ(log.contains("tracker refused"), !unsupported);
    }
}

TEST(MyAnalytics, TheDesktopLoggingTrackerWritesEachHit) {
    eng::LogCapture log;
    Harness::Options o;
    o.analytics = std::make_shared<eng::LoggingAnalytics>();
    Harness h(o);
    EXPECT_TRUE(log.contains("analytics: screen view \"Home\" under " +
                             DeploySettings::current().trackingId));
}
}  // namespace
