package com.google.android.gms.games;
import com.google.android.gms.games.snapshot.Snapshot;
import com.google.android.gms.games.snapshot.SnapshotContents;
import com.google.android.gms.games.snapshot.SnapshotMetadata;
import com.google.android.gms.games.snapshot.SnapshotMetadataBuffer;
import com.google.android.gms.games.snapshot.SnapshotMetadataChange;
import com.google.android.gms.tasks.Task;
public interface SnapshotsClient {
    int RESOLUTION_POLICY_MANUAL = -1;
    Task<AnnotatedData<SnapshotMetadataBuffer>> load(boolean forceReload);
    Task<DataOrConflict<Snapshot>> open(String fileName, boolean createIfNotFound, int conflictPolicy);
    Task<SnapshotMetadata> commitAndClose(Snapshot snapshot, SnapshotMetadataChange metadataChange);
    Task<Void> discardAndClose(Snapshot snapshot);
    Task<DataOrConflict<Snapshot>> resolveConflict(String conflictId, String snapshotId,
            SnapshotMetadataChange metadataChange, SnapshotContents snapshotContents);
    class DataOrConflict<T> {
        public T getData() { return null; }
        public SnapshotConflict getConflict() { return null; }
        public boolean isConflict() { return false; }
    }
    class SnapshotConflict {
        public Snapshot getConflictingSnapshot() { return null; }
        public String getConflictId() { return null; }
        public SnapshotContents getResolutionSnapshotContents() { return null; }
        public Snapshot getSnapshot() { return null; }
    }
}
