#pragma once
#include <deque>
#include <mutex>
#include <string>

#include "engine/services/GameServicesClient.h"

// The online services on Android. The game's Java classes (GameServicesBridge and
// AnalyticsBridge in android/app/src/main/java) own the Play clients; C++ calls their static
// methods through JNI. Their answers arrive on Java's UI thread, so they are queued and handed
// to the game on its own thread by deliver(), which the game loop calls before every frame.
//
// A request of the services interface is one call of request(operation, argument) here and one
// case in GameServicesBridge.request(); the answer is an event name and a payload, as the
// interface reports them.
class AndroidGameServices : public eng::GameServicesClient {
  public:
    AndroidGameServices();
    ~AndroidGameServices() override;
    bool isSupported() const override;
    void setListener(Listener l) override { listener_ = std::move(l); }
    void init() override { request("init", ""); }

    // Game thread: the answers that came since the last call, in order.
    void deliver();
    // Any thread (the JNI callback): queues an answer for deliver().
    static void post(Event e);

  private:
    void request(const char* operation, const std::string& argument) const;
    Listener listener_;
};

// Screen views through the analytics bridge.
class AndroidAnalytics : public eng::AnalyticsTracker {
  public:
    bool isSupported() const override;
    void init(const std::string& trackingId) override;
    void trackScreenView(const std::string& screen) override;
};
