package com.strikecolumn.game;

import android.app.Activity;
import android.content.SharedPreferences;

import com.google.android.gms.games.AnnotatedData;
import com.google.android.gms.games.PlayGames;
import com.google.android.gms.games.SnapshotsClient;
import com.google.android.gms.games.snapshot.Snapshot;
import com.google.android.gms.games.snapshot.SnapshotContents;
import com.google.android.gms.games.snapshot.SnapshotMetadata;
import com.google.android.gms.games.snapshot.SnapshotMetadataBuffer;
import com.google.android.gms.games.snapshot.SnapshotMetadataChange;
import com.google.android.gms.tasks.OnCompleteListener;
import com.google.android.gms.tasks.Task;

import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.Collections;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.concurrent.Executor;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;

/**
 * The services bridge run on the desktop JVM against a Play that answers as the real one does
 * (tasks done on the UI thread unless an executor is named, snapshots held open until committed
 * or discarded, conflicts reported by open), with nativeAnswer reaching this class through a small
 * JNI library (answers.c). It checks what only the Java side does: revisions that tell a stale
 * save from a current one, a conflict while creating, one write per resolve, the snapshot bytes
 * off the UI thread, and a listener's exception answered as the request's error.
 *   java -Djava.library.path=... com.strikecolumn.game.BridgeRun LIBRARY
 */
final class BridgeRun {
    static final class Answer {
        long id;
        String type, text, conflictId;
        String[] names;
        long[] revisions;
        byte[][] data;

        String text(int i) {
            return data[i] == null ? null : new String(data[i], StandardCharsets.UTF_8);
        }
    }

    static final List<Answer> answers = Collections.synchronizedList(new ArrayList<>());

    static void answered(long id, String type, String text, String conflictId, long number,
            String[] names, String[] descriptions, long[] revisions, byte[][] data) {
        Answer a = new Answer();
        a.id = id;
        a.type = type;
        a.text = text;
        a.conflictId = conflictId;
        a.names = names;
        a.revisions = revisions;
        a.data = data;
        answers.add(a);
    }

    // ---- a Play that answers like Play

    static final ExecutorService ui = Executors.newSingleThreadExecutor(r -> new Thread(r, "ui"));
    static final List<String> byteThreads = Collections.synchronizedList(new ArrayList<>());

    /** A task that is done: its listeners run on the UI thread, or on the executor named. */
    static final class Done<T> extends Task<T> {
        private final T result;
        private final RuntimeException thrown;

        Done(T result, RuntimeException thrown) {
            this.result = result;
            this.thrown = thrown;
        }

        static <T> Done<T> of(T result) {
            return new Done<>(result, null);
        }

        @Override
        public boolean isSuccessful() {
            return true;
        }

        @Override
        public T getResult() {
            if (thrown != null) throw thrown;
            return result;
        }

        @Override
        public Exception getException() {
            return null;
        }

        @Override
        public Task<T> addOnCompleteListener(OnCompleteListener<T> l) {
            ui.execute(() -> l.onComplete(this));
            return this;
        }

        @Override
        public Task<T> addOnCompleteListener(Executor e, OnCompleteListener<T> l) {
            e.execute(() -> l.onComplete(this));
            return this;
        }
    }

    static final class Stored {
        byte[] data;
        String description;
        long progress;
    }

    static final Map<String, Stored> cloud = new HashMap<>();
    static int commits, discards, resolves;
    static String conflictOn;  // the next open of this name reports a conflict
    static boolean openThrows;

    static final class Meta implements SnapshotMetadata {
        final String name, description;
        final long progress;

        Meta(String name, String description, long progress) {
            this.name = name;
            this.description = description;
            this.progress = progress;
        }

        public String getUniqueName() { return name; }
        public String getDescription() { return description; }
        public String getSnapshotId() { return "id-" + name; }
        public long getLastModifiedTimestamp() { return 1000; }
        public long getProgressValue() { return progress; }
    }

    static final class Contents implements SnapshotContents {
        byte[] data;

        Contents(byte[] data) {
            this.data = data;
        }

        public byte[] readFully() {
            byteThreads.add(Thread.currentThread().getName());
            return data.clone();
        }

        public boolean writeBytes(byte[] content) {
            byteThreads.add(Thread.currentThread().getName());
            data = content.clone();
            return true;
        }
    }

    static final class Snap implements Snapshot {
        final Meta meta;
        final Contents contents;

        Snap(Meta meta, byte[] data) {
            this.meta = meta;
            this.contents = new Contents(data);
        }

        public SnapshotMetadata getMetadata() { return meta; }
        public SnapshotContents getSnapshotContents() { return contents; }
    }

    static Snap opened(String name) {
        synchronized (cloud) {
            Stored s = cloud.get(name);
            // A snapshot just made carries no progress value: Play reports -1.
            return s == null ? new Snap(new Meta(name, "", -1), new byte[0])
                    : new Snap(new Meta(name, s.description, s.progress), s.data);
        }
    }

    static SnapshotsClient.DataOrConflict<Snapshot> data(Snapshot s) {
        return new SnapshotsClient.DataOrConflict<Snapshot>() {
            @Override
            public Snapshot getData() { return s; }
        };
    }

    static final class FakeSnapshots implements SnapshotsClient {
        public Task<AnnotatedData<SnapshotMetadataBuffer>> load(boolean forceReload) {
            SnapshotMetadataBuffer b = new SnapshotMetadataBuffer();
            synchronized (cloud) {
                for (Map.Entry<String, Stored> e : cloud.entrySet()) {
                    b.items.add(new Meta(e.getKey(), e.getValue().description,
                            e.getValue().progress));
                }
            }
            return Done.of(new AnnotatedData<SnapshotMetadataBuffer>() {
                @Override
                public SnapshotMetadataBuffer get() { return b; }
            });
        }

        public Task<DataOrConflict<Snapshot>> open(String name, boolean create, int policy) {
            if (openThrows) {
                openThrows = false;
                return new Done<>(null, new IllegalStateException("the snapshot is closed"));
            }
            if (name.equals(conflictOn)) {
                conflictOn = null;
                Snap server = opened(name);
                Snap other = new Snap(new Meta(name, "other", 5), "other".getBytes());
                Contents resolution = new Contents(new byte[0]);
                SnapshotConflict c = new SnapshotConflict() {
                    @Override
                    public Snapshot getConflictingSnapshot() { return other; }
                    @Override
                    public String getConflictId() { return "play-1"; }
                    @Override
                    public SnapshotContents getResolutionSnapshotContents() { return resolution; }
                    @Override
                    public Snapshot getSnapshot() { return server; }
                };
                return Done.of(new DataOrConflict<Snapshot>() {
                    @Override
                    public SnapshotConflict getConflict() { return c; }
                    @Override
                    public boolean isConflict() { return true; }
                });
            }
            return Done.of(data(opened(name)));
        }

        public Task<SnapshotMetadata> commitAndClose(Snapshot s, SnapshotMetadataChange change) {
            Stored st = new Stored();
            st.data = ((Snap) s).contents.data;
            st.description = change.description;
            st.progress = change.progressValue == null ? s.getMetadata().getProgressValue()
                    : change.progressValue;
            synchronized (cloud) {
                cloud.put(s.getMetadata().getUniqueName(), st);
                commits++;
            }
            return Done.of(new Meta(s.getMetadata().getUniqueName(), st.description,
                    st.progress));
        }

        public Task<Void> discardAndClose(Snapshot s) {
            synchronized (cloud) {
                discards++;
            }
            return Done.of(null);
        }

        public Task<DataOrConflict<Snapshot>> resolveConflict(String conflictId,
                String snapshotId, SnapshotMetadataChange change, SnapshotContents contents) {
            String name = snapshotId.substring(3);
            Stored st = new Stored();
            st.data = ((Contents) contents).data;
            st.description = change.description;
            st.progress = change.progressValue;
            synchronized (cloud) {
                cloud.put(name, st);
                resolves++;
            }
            return Done.of(data(opened(name)));  // handed back open
        }
    }

    /** The activity: the UI thread is "ui", and the preferences live in memory. */
    static final class Game extends Activity {
        final Map<String, Long> prefs = new HashMap<>();

        @Override
        public void runOnUiThread(Runnable r) {
            ui.execute(r);
        }

        @Override
        public android.content.Context getApplicationContext() {
            return this;
        }

        @Override
        public SharedPreferences getSharedPreferences(String name, int mode) {
            return new SharedPreferences() {
                public long getLong(String key, long otherwise) {
                    synchronized (prefs) {
                        return prefs.getOrDefault(key, otherwise);
                    }
                }

                public Editor edit() {
                    return new Editor() {
                        public Editor putLong(String key, long value) {
                            synchronized (prefs) {
                                prefs.put(key, value);
                            }
                            return this;
                        }

                        public void apply() {}
                    };
                }
            };
        }
    }

    // ---- the run

    static int failures = 0;
    static long nextId = 1;

    static void check(boolean ok, String what) {
        System.out.println((ok ? "ok    " : "FAIL  ") + what);
        if (!ok) failures++;
    }

    static Answer call(String operation, String text, String text2, long number, String bytes) {
        long id = nextId++;
        GameServicesBridge.request(id, operation, text, text2, number,
                bytes == null ? null : bytes.getBytes(StandardCharsets.UTF_8));
        for (int i = 0; i < 500; ++i) {
            synchronized (answers) {
                for (Answer a : answers) {
                    if (a.id == id) return a;
                }
            }
            sleep(10);
        }
        Answer none = new Answer();
        none.type = "(no answer)";
        none.text = "";
        none.revisions = new long[0];
        none.data = new byte[0][];
        return none;
    }

    static void sleep(long ms) {
        try {
            Thread.sleep(ms);
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }

    // Waits for Play's counters to settle, then a little longer, for anything that comes late.
    static void settle() {
        sleep(200);
    }

    /** Another device writes a copy (the native run calls this through JNI). */
    static void otherDeviceWrites(String name, String text) {
        synchronized (cloud) {
            Stored s = cloud.get(name);
            s.data = text.getBytes(StandardCharsets.UTF_8);
            s.progress = 31337;
        }
    }

    static int commits() {
        synchronized (cloud) {
            return commits;
        }
    }

    static String stored(String name) {
        synchronized (cloud) {
            return new String(cloud.get(name).data, StandardCharsets.UTF_8);
        }
    }

    static long progress(String name) {
        synchronized (cloud) {
            return cloud.get(name).progress;
        }
    }

    public static void main(String[] args) {
        System.load(args[0]);
        Game game = new Game();
        GameServicesBridge.attach(game);
        PlayGames.snapshots = new FakeSnapshots();

        Answer made = call("createSavedGame", "PLXSave", "", 0, null);
        check(made.type.equals("createSuccess") && commits == 1 && made.revisions[0] > 0
                && made.revisions[0] == progress("PLXSave"),
                "a new saved game is made with one commit and a revision of the bridge's own");
        final long r1 = made.revisions[0];

        Answer saved = call("saveSavedGame", "PLXSave", "PLXSave", r1, "one");
        final long r2 = saved.revisions.length > 0 ? saved.revisions[0] : 0;
        check(saved.type.equals("saveSuccess") && stored("PLXSave").equals("one") && commits == 2
                && r2 != r1 && r2 == progress("PLXSave"),
                "a save over the copy the game read is current: one commit, a new revision");

        Answer behind = call("saveSavedGame", "PLXSave", "PLXSave", r1, "two");
        check(behind.type.equals("saveSuccess") && stored("PLXSave").equals("two"),
                "a list behind this device's own last commit is not called stale");

        synchronized (cloud) {  // another device writes
            cloud.get("PLXSave").data = "theirs".getBytes(StandardCharsets.UTF_8);
            cloud.get("PLXSave").progress = 424242;
        }
        final int before = commits;
        Answer stale = call("saveSavedGame", "PLXSave", "PLXSave", behind.revisions[0], "mine");
        check(stale.type.equals("conflict") && stale.conflictId.startsWith("stale-")
                && stale.data.length == 2 && "theirs".equals(stale.text(0))
                && "mine".equals(stale.text(1)) && commits == before,
                "a copy another device wrote is never passed as current: a conflict, both copies");

        GameServicesBridge.request(nextId++, "resolveConflict", stale.conflictId, "PLXSave", 0,
                "theirs".getBytes(StandardCharsets.UTF_8));
        settle();
        check(commits == before + 1 && stored("PLXSave").equals("theirs")
                        && progress("PLXSave") != 424242,
                "resolving our own conflict writes the chosen copy once, under a new revision");

        conflictOn = "PLXSave";
        final int discardsBefore = discards;
        Answer play = call("saveSavedGame", "PLXSave", "PLXSave", progress("PLXSave"), "mine2");
        check(play.type.equals("conflict") && play.conflictId.equals("play-1")
                && play.data.length == 3 && "other".equals(play.text(1))
                && "mine2".equals(play.text(2)),
                "a conflict Play reports at the open goes to the game with the copy it meant to save");
        final int commitsBefore = commits;
        GameServicesBridge.request(nextId++, "resolveConflict", "play-1", "PLXSave", 0,
                "mine2".getBytes(StandardCharsets.UTF_8));
        settle();
        check(resolves == 1 && commits == commitsBefore && discards == discardsBefore + 1
                        && stored("PLXSave").equals("mine2"),
                "Play's resolve is the one write: the copy it hands back is closed, not committed");
        Answer after = call("saveSavedGame", "PLXSave", "PLXSave", play.revisions[0], "three");
        check(after.type.equals("saveSuccess"),
                "after a resolve this device's next save is current");

        conflictOn = "Other";
        Answer creating = call("createSavedGame", "Other", "", 0, null);
        check(creating.type.equals("conflict") && creating.conflictId.equals("play-1"),
                "a conflict while creating is answered as a conflict to resolve, not a create error");

        openThrows = true;
        Answer thrown = call("saveSavedGame", "PLXSave", "PLXSave", 0, "x");
        check(thrown.type.equals("saveError")
                && thrown.text.equals("java.lang.IllegalStateException: the snapshot is closed"),
                "a listener's exception is the request's error event, with Java's reason");

        PlayGames.snapshots = null;  // the next request throws inside the bridge itself
        Answer broken = call("loadSavedGames", "", "", 0, null);
        check(broken.type.equals("loadError") && broken.text.startsWith("java.lang."),
                "a request that throws is answered with its error event");

        check(!byteThreads.isEmpty() && !byteThreads.contains("ui"),
                "snapshot bytes are read and written off the UI thread (" + byteThreads.size()
                        + " times)");
        ui.shutdownNow();
        if (failures > 0) {
            System.out.println(failures + " bridge case(s) failed");
            System.exit(1);
        }
        System.exit(0);  // the bridge's worker thread lives as long as the process
    }
}
