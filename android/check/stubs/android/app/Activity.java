package android.app;
public class Activity extends android.content.Context {
    protected void onCreate(android.os.Bundle b) {}
    protected void onDestroy() {}
    public void runOnUiThread(Runnable r) { r.run(); }
    public boolean moveTaskToBack(boolean nonRoot) { return true; }
    public void startActivityForResult(android.content.Intent intent, int requestCode) {}
    public android.view.Window getWindow() { return null; }
    public android.window.OnBackInvokedDispatcher getOnBackInvokedDispatcher() { return null; }
}
