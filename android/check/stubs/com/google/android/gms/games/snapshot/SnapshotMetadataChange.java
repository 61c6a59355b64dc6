package com.google.android.gms.games.snapshot;
public abstract class SnapshotMetadataChange {
    public static final class Builder {
        public Builder setDescription(String description) { return this; }
        public Builder setProgressValue(long progressValue) { return this; }
        public SnapshotMetadataChange build() { return null; }
    }
}
