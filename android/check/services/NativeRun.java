package com.strikecolumn.game;

import com.google.android.gms.games.PlayGames;

/**
 * The whole bridge, both halves: the game's C++ services client (app/android/AndroidServices.cpp
 * with engine/services) loaded into the JVM, calling GameServicesBridge through JNI, and the
 * answers coming back through nativeAnswer from the bridge's threads, against BridgeRun's Play.
 * It proves that the two halves agree on every JNI name and signature they use.
 *   java com.strikecolumn.game.NativeRun LIBRARY
 */
final class NativeRun {
    static native int run();

    public static void main(String[] args) {
        System.load(args[0]);
        GameServicesBridge.attach(new BridgeRun.Game());
        PlayGames.snapshots = new BridgeRun.FakeSnapshots();
        int failures = run();
        BridgeRun.ui.shutdownNow();
        if (failures > 0) System.out.println(failures + " native bridge case(s) failed");
        System.exit(failures == 0 ? 0 : 1);
    }
}
