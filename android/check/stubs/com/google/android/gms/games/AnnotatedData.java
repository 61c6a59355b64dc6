package com.google.android.gms.games;
public class AnnotatedData<T> {
    public T get() { return null; }
    public boolean isStale() { return false; }
}
