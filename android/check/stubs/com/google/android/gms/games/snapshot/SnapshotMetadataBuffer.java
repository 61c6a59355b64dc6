package com.google.android.gms.games.snapshot;
public final class SnapshotMetadataBuffer {
    public int getCount() { return 0; }
    public SnapshotMetadata get(int position) { return null; }
    public void release() {}
}
