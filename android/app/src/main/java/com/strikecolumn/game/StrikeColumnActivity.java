package com.strikecolumn.game;

import android.graphics.Insets;
import android.os.Build;
import android.os.Bundle;
import android.util.Log;
import android.view.DisplayCutout;
import android.view.KeyEvent;
import android.view.View;
import android.view.WindowInsets;
import android.window.OnBackInvokedCallback;
import android.window.OnBackInvokedDispatcher;

import org.libsdl.app.SDLActivity;

/**
 * The game's activity: SDL's activity running our native library (libmain.so), landscape and
 * full screen (see the manifest). The online-services bridges are attached here, before the
 * native code can call them.
 *
 * Back: from Android 13 on, Back arrives through the OnBackInvokedCallback registered here (the
 * manifest opts in, and targeting Android 16 makes it the only way), and is handed to SDL as the
 * same Back key press (SDL_SCANCODE_AC_BACK) that older versions deliver through SDL's own key
 * handling. The game does what its Back does on each screen; nothing here finishes the activity.
 *
 * Edge to edge: the window covers the whole display, display cutout included. The cutout's
 * insets go to the game, which keeps its picture inside them. The bars take no room: the game
 * runs immersive (SDL hides them), and bars a swipe shows for a moment lie over the game and go
 * again. Counting them would also race SDL hiding them at start and leave the picture smaller.
 */
public class StrikeColumnActivity extends SDLActivity {
    private static final String TAG = "StrikeColumn";
    private OnBackInvokedCallback back;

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
        if (Build.VERSION.SDK_INT >= 33) {
            back = () -> pressBack();
            getOnBackInvokedDispatcher().registerOnBackInvokedCallback(
                    OnBackInvokedDispatcher.PRIORITY_DEFAULT, back);
        }
        View decor = getWindow().getDecorView();
        decor.setOnApplyWindowInsetsListener((v, insets) -> {
            reportSafeArea(insets);
            return v.onApplyWindowInsets(insets);
        });
        decor.requestApplyInsets();
    }

    // A press and a release of Back, as SDL's key handling sends them.
    private static void pressBack() {
        try {
            SDLActivity.onNativeKeyDown(KeyEvent.KEYCODE_BACK);
            SDLActivity.onNativeKeyUp(KeyEvent.KEYCODE_BACK);
        } catch (UnsatisfiedLinkError e) {
            // SDL's libraries did not load; its activity shows why.
            Log.w(TAG, "Back: no native library", e);
        }
    }

    private static void reportSafeArea(WindowInsets insets) {
        int left = 0, top = 0, right = 0, bottom = 0;
        if (Build.VERSION.SDK_INT >= 30) {
            Insets i = insets.getInsets(WindowInsets.Type.displayCutout());
            left = i.left;
            top = i.top;
            right = i.right;
            bottom = i.bottom;
        } else if (Build.VERSION.SDK_INT >= 28) {
            DisplayCutout c = insets.getDisplayCutout();  // null: no cutout
            if (c != null) {
                left = c.getSafeInsetLeft();
                top = c.getSafeInsetTop();
                right = c.getSafeInsetRight();
                bottom = c.getSafeInsetBottom();
            }
        }
        try {
            nativeSafeArea(left, top, right, bottom);
        } catch (UnsatisfiedLinkError e) {
            Log.w(TAG, "safe area: no native library", e);
        }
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
        if (back != null) getOnBackInvokedDispatcher().unregisterOnBackInvokedCallback(back);
        GameServicesBridge.detach(this);
        AnalyticsBridge.detach(this);
        super.onDestroy();
    }

    /** The edges the display keeps for itself (cutout, visible bars), in window pixels. */
    static native void nativeSafeArea(int left, int top, int right, int bottom);
}
