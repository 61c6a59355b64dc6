package com.strikecolumn.game;

import android.app.Activity;
import android.os.Bundle;

import com.google.firebase.FirebaseApp;
import com.google.firebase.analytics.FirebaseAnalytics;

/**
 * The analytics tracker on Android, called from the native game through JNI
 * (app/android/AndroidServices.cpp, behind the engine's AnalyticsTracker): screen views through
 * Firebase Analytics, under the tracking identifier the game names. Without a deployment's
 * google-services.json there is no Firebase app, and the tracker reports itself as not
 * supported.
 */
public final class AnalyticsBridge {
    private static Activity activity;
    private static FirebaseAnalytics analytics;
    private static String trackingId = "";
    private static String screenName = "";

    private AnalyticsBridge() {}

    static synchronized void attach(Activity a) {
        activity = a;
        analytics = FirebaseApp.getApps(a).isEmpty() ? null : FirebaseAnalytics.getInstance(a);
    }

    static synchronized void detach(Activity a) {
        if (activity != a) return;
        activity = null;
        analytics = null;
    }

    public static synchronized boolean isSupported() {
        return analytics != null;
    }

    /** The tracker for an identifier; it is the default tracker from then on. */
    public static synchronized void getTracker(String id) {
        trackingId = id == null ? "" : id;
        if (analytics != null) analytics.setUserProperty("tracking_id", trackingId);
    }

    /** The screen the next screen view reports. */
    public static synchronized void setScreenName(String name) {
        screenName = name == null ? "" : name;
    }

    public static synchronized void sendScreenView() {
        if (analytics == null) return;
        Bundle b = new Bundle();
        b.putString(FirebaseAnalytics.Param.SCREEN_NAME, screenName);
        b.putString(FirebaseAnalytics.Param.SCREEN_CLASS, "StrikeColumnActivity");
        analytics.logEvent(FirebaseAnalytics.Event.SCREEN_VIEW, b);
    }
}
