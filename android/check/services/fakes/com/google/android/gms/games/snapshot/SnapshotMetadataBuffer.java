package com.google.android.gms.games.snapshot;
/** The bridge's run check: a list of metadata. */
public final class SnapshotMetadataBuffer {
    public final java.util.List<SnapshotMetadata> items = new java.util.ArrayList<>();
    public boolean released;
    public int getCount() { return items.size(); }
    public SnapshotMetadata get(int position) { return items.get(position); }
    public void release() { released = true; }
}
