#include "services/MyAnalytics.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/services/GameServicesClient.h"

MyAnalytics::MyAnalytics(std::shared_ptr<eng::AnalyticsTracker> tracker, std::string trackingId)
    : tracker_(std::move(tracker)), trackingId_(std::move(trackingId)) {}

void MyAnalytics::init() {
    try {
        if (!tracker_ || !tracker_->isSupported()) return;
        tracker_->init(trackingId_);
        trackScreenView();
    } catch (const std::exception& e) {
        eng::Log::write(std::string("MyAnalytics: ") + e.what());
    }
}

void MyAnalytics::trackScreenView() {
    if (tracker_ && tracker_->isSupported()) tracker_->trackScreenView("Home");
}
