package com.google.firebase.analytics;
public final class FirebaseAnalytics {
    public static final class Param {
        public static final String SCREEN_NAME = "screen_name";
        public static final String SCREEN_CLASS = "screen_class";
    }
    public static final class Event { public static final String SCREEN_VIEW = "screen_view"; }
    public static FirebaseAnalytics getInstance(android.content.Context c) { return null; }
    public void setUserProperty(String k, String v) {}
    public void logEvent(String e, android.os.Bundle b) {}
}
