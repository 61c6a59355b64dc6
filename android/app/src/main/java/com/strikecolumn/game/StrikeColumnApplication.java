package com.strikecolumn.game;

import android.app.Application;
import android.util.Log;

import com.google.android.gms.games.PlayGamesSdk;

/**
 * The game's process: Play games services v2 are initialised here, once per process and before
 * any activity asks for a client, as the SDK asks.
 */
public final class StrikeColumnApplication extends Application {
    @Override
    public void onCreate() {
        super.onCreate();
        try {
            PlayGamesSdk.initialize(this);
        } catch (RuntimeException e) {
            // Without Play services the game starts without them (the bridge says so).
            Log.w("StrikeColumn", "services: Play games services not initialised", e);
        }
    }
}
