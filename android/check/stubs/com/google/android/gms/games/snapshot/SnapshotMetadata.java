package com.google.android.gms.games.snapshot;
public interface SnapshotMetadata {
    String getUniqueName();
    String getDescription();
    String getSnapshotId();
    long getLastModifiedTimestamp();
    long getProgressValue();
}
