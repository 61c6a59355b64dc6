package com.google.android.gms.games.snapshot;
/** The bridge's run check: a change that keeps what the bridge set. */
public class SnapshotMetadataChange {
    public String description;
    public Long progressValue;
    public static final class Builder {
        private final SnapshotMetadataChange c = new SnapshotMetadataChange();
        public Builder setDescription(String description) { c.description = description; return this; }
        public Builder setProgressValue(long progressValue) { c.progressValue = progressValue; return this; }
        public SnapshotMetadataChange build() { return c; }
    }
}
