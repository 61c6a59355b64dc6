package com.strikecolumn.game;

import android.os.Bundle;

import org.libsdl.app.SDLActivity;

/**
 * The game's activity: SDL's activity running our native library (libmain.so), landscape and
 * full screen (see the manifest). The online-services bridges are attached here, before the
 * native code can call them.
 */
public class StrikeColumnActivity extends SDLActivity {
    @Override
    protected String[] getLibraries() {
        // The order matters: each library is loaded after the ones it links to.
        return new String[] {"SDL2", "SDL2_image", "SDL2_mixer", "main"};
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        GameServicesBridge.attach(this);
        AnalyticsBridge.attach(this);
    }

    /**
     * Back on the title: the game goes to the background like a press of the home button, and
     * comes back where it was. Called from the game's thread through JNI.
     */
    public void moveToBack() {
        runOnUiThread(new Runnable() {
            @Override
            public void run() {
                moveTaskToBack(true);
            }
        });
    }

    @Override
    protected void onDestroy() {
        GameServicesBridge.detach(this);
        AnalyticsBridge.detach(this);
        super.onDestroy();
    }
}
