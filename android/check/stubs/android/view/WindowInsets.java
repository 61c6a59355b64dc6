package android.view;
public final class WindowInsets {
    public android.graphics.Insets getInsets(int typeMask) { return null; }
    public DisplayCutout getDisplayCutout() { return null; }
    public int getSystemWindowInsetLeft() { return 0; }
    public int getSystemWindowInsetTop() { return 0; }
    public int getSystemWindowInsetRight() { return 0; }
    public int getSystemWindowInsetBottom() { return 0; }
    public static final class Type {
        public static int systemBars() { return 0; }
        public static int displayCutout() { return 0; }
    }
}
