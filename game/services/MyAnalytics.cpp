/*
 * Sends one screen view through a tracker that may be absent. init names the tracking identifier
 * before sending, and logs a standard exception instead of passing it on.
 */
#include "services/MyAnalytics.h"

#include <exception>

#include "core/DeploySettings.h"
#include "engine/core/Log.h"
#include "engine/services/GameServicesClient.h"

MyAnalytics::MyAnalytics(std::shared_ptr<eng::AnalyticsTracker> tracker)
    : trackingId(DeploySettings::current().trackingId), tracker_(std::move(tracker)) {}

void MyAnalytics::init() {
    try {
        // Without a supported tracker nothing is sent.
        if (!tracker_ || !tracker_->isSupported()) return;
        tracker_->getTracker(trackingId);
        trackScreenView();
    } catch (const std::exception& e) {
        eng::Log::write(e.what());
    }
}

void MyAnalytics::trackScreenView() {
    if (!tracker_) return;
    tracker_->setScreenName("Home");
    tracker_->sendScreenView();
}
