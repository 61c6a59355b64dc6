#pragma once
#include <memory>
#include <string>

namespace eng {
class AnalyticsTracker;
}

// Reports each start of the game to the analytics tracker as one screen view "Home", under the
// tracking identifier of the deployment settings.
class MyAnalytics {
  public:
    explicit MyAnalytics(std::shared_ptr<eng::AnalyticsTracker> tracker);
    std::string trackingId;
    void init();
    void trackScreenView();

  private:
    std::shared_ptr<eng::AnalyticsTracker> tracker_;
};
