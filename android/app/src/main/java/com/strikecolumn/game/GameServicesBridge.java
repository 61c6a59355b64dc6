package com.strikecolumn.game;

import android.app.Activity;

import com.google.android.gms.common.ConnectionResult;
import com.google.android.gms.common.GoogleApiAvailability;
import com.google.android.gms.games.GamesSignInClient;
import com.google.android.gms.games.PlayGames;
import com.google.android.gms.games.PlayGamesSdk;
import com.google.android.gms.tasks.Task;

/**
 * The game services on Android, called from the native game through JNI
 * (app/android/AndroidServices.cpp). Every request runs on the UI thread, as the Play clients
 * want, and answers through nativeEvent(type, payload); the native side hands the answers to
 * the game on its own thread. Each request of the engine's services interface is one case of
 * request().
 */
public final class GameServicesBridge {
    private static Activity activity;

    private GameServicesBridge() {}

    static synchronized void attach(Activity a) {
        activity = a;
        if (isSupported()) PlayGamesSdk.initialize(a);
    }

    static synchronized void detach(Activity a) {
        if (activity == a) activity = null;
    }

    /** Google Play services are on the device and usable. */
    public static synchronized boolean isSupported() {
        return activity != null
                && GoogleApiAvailability.getInstance().isGooglePlayServicesAvailable(activity)
                        == ConnectionResult.SUCCESS;
    }

    /** One request of the services interface; the answer comes through nativeEvent. */
    public static void request(final String operation, final String argument) {
        final Activity a;
        synchronized (GameServicesBridge.class) {
            a = activity;
        }
        if (a == null) {
            nativeEvent("notSupported", "the activity is gone");
            return;
        }
        a.runOnUiThread(() -> {
            try {
                handle(a, operation, argument);
            } catch (RuntimeException e) {
                nativeEvent(operation + "Error", String.valueOf(e.getMessage()));
            }
        });
    }

    private static void handle(Activity a, String operation, String argument) {
        switch (operation) {
            case "init":
                signIn(a);
                break;
            default:
                nativeEvent("unknownRequest", operation);
                break;
        }
    }

    // The player may already be signed in (Play signs in on its own at start); otherwise ask once.
    private static void signIn(Activity a) {
        final GamesSignInClient client = PlayGames.getGamesSignInClient(a);
        client.isAuthenticated().addOnCompleteListener(known -> {
            if (signedIn(known)) {
                nativeEvent("signInSuccess", "");
                return;
            }
            client.signIn().addOnCompleteListener(asked -> {
                if (signedIn(asked)) {
                    nativeEvent("signInSuccess", "");
                } else {
                    nativeEvent("signInError", reason(asked));
                }
            });
        });
    }

    private static boolean signedIn(Task<com.google.android.gms.games.AuthenticationResult> t) {
        return t.isSuccessful() && t.getResult() != null && t.getResult().isAuthenticated();
    }

    private static String reason(Task<?> t) {
        Exception e = t.getException();
        return e == null ? "not signed in" : String.valueOf(e.getMessage());
    }

    /** An answer for the game: an event name of the services interface and its payload. */
    static native void nativeEvent(String type, String payload);
}
