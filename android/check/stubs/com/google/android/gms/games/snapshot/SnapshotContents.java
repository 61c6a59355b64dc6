package com.google.android.gms.games.snapshot;
public interface SnapshotContents {
    byte[] readFully() throws java.io.IOException;
    boolean writeBytes(byte[] content);
}
