package org.libsdl.app;
public class SDLActivity extends android.app.Activity {
    protected String[] getLibraries() { return new String[0]; }
    public static native void onNativeKeyDown(int keycode);
    public static native void onNativeKeyUp(int keycode);
}
