package com.google.android.gms.games.snapshot;
public interface Snapshot {
    SnapshotMetadata getMetadata();
    SnapshotContents getSnapshotContents();
}
