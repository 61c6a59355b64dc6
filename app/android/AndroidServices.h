#pragma once
#include <memory>
#include <string>

#include "engine/services/BridgedServices.h"

// The online services on Android. The game's Java classes (GameServicesBridge and
// AnalyticsBridge in android/app/src/main/java) own the Play clients; C++ calls their static
// methods through JNI. Every request of the engine's services interface goes to
// GameServicesBridge.request(id, operation, text, text2, number, data) (what each carries is in
// engine/services/BridgedServices.h); the answers come back on Java's threads through
// GameServicesBridge.nativeAnswer and are queued, and the game loop's services pump hands them
// to the game on the game thread between frames.

// The services client of the game; one is live at a time (the one the answers go to).
std::shared_ptr<eng::BridgedServices> makeAndroidGameServices();

// The analytics tracker: screen views through AnalyticsBridge.
class AndroidAnalytics : public eng::AnalyticsTracker {
  public:
    bool isSupported() const override;
    void getTracker(const std::string& trackingId) override;
    void setScreenName(const std::string& name) override;
    void sendScreenView() override;
};
