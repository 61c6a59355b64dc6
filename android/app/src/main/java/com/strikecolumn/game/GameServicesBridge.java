package com.strikecolumn.game;

import android.app.Activity;
import android.content.Context;
import android.content.Intent;
import android.content.SharedPreferences;
import android.util.Log;

import com.google.android.gms.common.ConnectionResult;
import com.google.android.gms.common.GoogleApiAvailability;
import com.google.android.gms.games.AuthenticationResult;
import com.google.android.gms.games.GamesSignInClient;
import com.google.android.gms.games.PlayGames;
import com.google.android.gms.games.SnapshotsClient;
import com.google.android.gms.games.snapshot.Snapshot;
import com.google.android.gms.games.snapshot.SnapshotContents;
import com.google.android.gms.games.snapshot.SnapshotMetadata;
import com.google.android.gms.games.snapshot.SnapshotMetadataBuffer;
import com.google.android.gms.games.snapshot.SnapshotMetadataChange;
import com.google.android.gms.tasks.OnCompleteListener;
import com.google.android.gms.tasks.Task;

import java.io.IOException;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.ThreadLocalRandom;

/**
 * The game services on Android, called from the native game through JNI
 * (app/android/AndroidServices.cpp): sign-in, the leaderboard, the achievements and the saved
 * games of Play games services v2. Each request answers later through nativeAnswer with the
 * request's id and the name of an event of the game's services interface ("initialised",
 * "signInSuccess", "loadSuccess", "conflict" ...). The native side queues the answers and hands
 * them to the game on the game's thread.
 *
 * Threads: sign-in, the leaderboard and the achievements run on the UI thread. Everything of
 * the saved games (opening, reading and writing their bytes, committing, the conflicts held
 * for the game's choice) runs on one worker thread of its own, listeners included, so that no
 * snapshot's bytes are read or written on the UI thread and the conflict maps need no lock.
 * Whatever a request or a Play listener throws is caught, logged with Java's reason, and
 * answered as that request's error event.
 *
 * A saved game's revision is a number the bridge writes into the snapshot's progress value at
 * each commit, chosen at random so that two devices never write the same one. Play reports it
 * back exactly as written, unlike its time stamps. A save is current when the stored revision is
 * the one the game read (its handle's) or the one this device committed last (kept per name);
 * any other stored revision was written by another device the game has not seen, and the save
 * answers "conflict" with both copies. Play's own conflicts come from the open's isConflict().
 */
public final class GameServicesBridge {
    private static final String TAG = "StrikeColumn";
    private static final int SHOW_UI = 9004;
    private static final int POLICY = SnapshotsClient.RESOLUTION_POLICY_MANUAL;
    private static final String REVISIONS = "services_revisions";

    private static Activity activity;
    private static final ExecutorService worker = Executors.newSingleThreadExecutor();

    // Worker thread only: Play's conflicts by Play's id, and ours, a snapshot held open while
    // its stored copy is one the game did not read.
    private static final Map<String, SnapshotsClient.SnapshotConflict> playConflicts =
            new HashMap<>();
    private static final Map<String, Snapshot> staleConflicts = new HashMap<>();
    private static int nextStale = 1;

    private GameServicesBridge() {}

    static synchronized void attach(Activity a) {
        activity = a;
    }

    static synchronized void detach(Activity a) {
        if (activity == a) activity = null;
    }

    /** Google Play services are on the device and usable. */
    public static synchronized boolean isSupported() {
        return activity != null
                && GoogleApiAvailability.getInstance().isGooglePlayServicesAvailable(activity)
                        == ConnectionResult.SUCCESS;
    }

    /** A saved game as the game sees it; data null: its bytes could not be read. */
    static final class Game {
        final String name;
        final String description;
        final long revision;
        final byte[] data;

        Game(String name, String description, long revision, byte[] data) {
            this.name = name == null ? "" : name;
            this.description = description == null ? "" : description;
            this.revision = revision;
            this.data = data;
        }

        /** A copy as a list shows it: no contents. */
        static Game listed(SnapshotMetadata m) {
            return new Game(m.getUniqueName(), m.getDescription(), m.getProgressValue(),
                    new byte[0]);
        }

        static Game read(Snapshot s) {
            SnapshotMetadata m = s.getMetadata();
            return new Game(m.getUniqueName(), m.getDescription(), m.getProgressValue(),
                    contents(s));
        }
    }

    private static boolean onWorker(String operation) {
        switch (operation) {
            case "loadSavedGames":
            case "createSavedGame":
            case "saveSavedGame":
            case "openSavedGame":
            case "resolveConflict":
                return true;
            default:
                return false;
        }
    }

    /**
     * One request of the services interface (what each operation carries is listed in
     * engine/services/BridgedServices.h). Any answer comes through nativeAnswer.
     */
    public static void request(final long id, final String operation, final String text,
            final String text2, final long number, final byte[] data) {
        final Activity a;
        synchronized (GameServicesBridge.class) {
            a = activity;
        }
        if (a == null) {
            failed(id, operation, "the activity is gone");
            return;
        }
        final byte[] bytes = data == null ? new byte[0] : data;
        Runnable run = () -> guard(id, operation,
                () -> handle(a, id, operation, text, text2, number, bytes));
        if (onWorker(operation)) {
            worker.execute(run);
        } else {
            a.runOnUiThread(run);
        }
    }

    /** Runs body; whatever it throws is logged and answered as the request's error event. */
    private static void guard(long id, String operation, Runnable body) {
        try {
            body.run();
        } catch (RuntimeException e) {
            Log.w(TAG, "services: " + operation + " threw", e);
            failed(id, operation, why(e));
        }
    }

    /** A Play listener run under guard, on the worker thread or (null) the UI thread. */
    private static <R> void listen(Task<R> task, long id, String operation, boolean onWorker,
            OnCompleteListener<R> body) {
        OnCompleteListener<R> guarded = t -> guard(id, operation, () -> body.onComplete(t));
        if (onWorker) {
            task.addOnCompleteListener(worker, guarded);
        } else {
            task.addOnCompleteListener(guarded);
        }
    }

    private static void handle(Activity a, long id, String operation, String text, String text2,
            long number, byte[] data) {
        switch (operation) {
            case "initialise":
                initialise(a, id);
                break;
            case "signIn":
                signIn(a, id);
                break;
            case "showLeaderboard":
                listen(PlayGames.getLeaderboardsClient(a).getLeaderboardIntent(text), id,
                        operation, false, t -> show(a, t, "the leaderboard"));
                break;
            case "submitScore":
                PlayGames.getLeaderboardsClient(a).submitScore(text, number);
                break;
            case "showAchievements":
                listen(PlayGames.getAchievementsClient(a).getAchievementsIntent(), id, operation,
                        false, t -> show(a, t, "the achievements"));
                break;
            case "unlockAchievement":
                PlayGames.getAchievementsClient(a).unlock(text);
                break;
            case "loadSavedGames":
                loadSavedGames(a, id);
                break;
            case "createSavedGame":
                createSavedGame(a, id, text);
                break;
            case "saveSavedGame":
                saveSavedGame(a, id, new Game(text, text2, number, data));
                break;
            case "openSavedGame":
                openSavedGame(a, id, text);
                break;
            case "resolveConflict":
                resolveConflict(a, id, text, new Game("", text2, number, data));
                break;
            default:
                Log.w(TAG, "services: no request " + operation);
                break;
        }
    }

    // The error event of a request that could not run (requests without one log only).
    private static void failed(long id, String operation, String why) {
        final String event;
        switch (operation) {
            case "signIn":
                event = "signInFailed";
                break;
            case "loadSavedGames":
                event = "loadError";
                break;
            case "createSavedGame":
                event = "createError";
                break;
            case "saveSavedGame":
                event = "saveError";
                break;
            case "openSavedGame":
                event = "openError";
                break;
            default:
                Log.w(TAG, "services: " + operation + ": " + why);
                return;
        }
        answer(id, event, why, "", 0);
    }

    // Play signs the player in on its own at start; the game learns whether it did, and offers
    // the sign-in from its own buttons when it did not.
    private static void initialise(Activity a, long id) {
        listen(PlayGames.getGamesSignInClient(a).isAuthenticated(), id, "initialise", false,
                t -> answer(id, "initialised", "", "", signedIn(t) ? 1 : 0));
    }

    private static void signIn(Activity a, long id) {
        final GamesSignInClient client = PlayGames.getGamesSignInClient(a);
        listen(client.signIn(), id, "signIn", false, t -> {
            if (signedIn(t)) {
                answer(id, "signInSuccess", "", "", 0);
            } else {
                answer(id, "signInFailed", reason(t, "not signed in"), "", 0);
            }
        });
    }

    private static void show(Activity a, Task<Intent> t, String what) {
        if (t.isSuccessful() && t.getResult() != null) {
            a.startActivityForResult(t.getResult(), SHOW_UI);
        } else {
            Log.w(TAG, "services: " + what + " cannot be shown: " + reason(t, "no screen"));
        }
    }

    // ---- revisions (worker thread)

    private static long newRevision() {
        long r;
        do {
            r = ThreadLocalRandom.current().nextLong() & Long.MAX_VALUE;
        } while (r == 0);
        return r;
    }

    private static SharedPreferences revisions(Context c) {
        return c.getApplicationContext().getSharedPreferences(REVISIONS, Context.MODE_PRIVATE);
    }

    /** The revision this device committed last under a name; 0: none. */
    private static long ownRevision(Context c, String name) {
        return revisions(c).getLong(name, 0);
    }

    private static void keepOwnRevision(Context c, String name, long revision) {
        revisions(c).edit().putLong(name, revision).apply();
    }

    /**
     * The stored copy is the one the game read, or this device's own last commit, or no commit
     * of the game was ever made there (a snapshot just created): the save may replace it.
     */
    static boolean current(long stored, long read, long own) {
        return stored <= 0 || stored == read || (own != 0 && stored == own);
    }

    // ---- saved games (worker thread)

    /** The saved games' metadata, the most recently written first; no contents. */
    private interface Listed {
        void run(List<Game> games);
    }

    private static void list(Activity a, long id, String operation, String errorEvent,
            Listed then) {
        listen(PlayGames.getSnapshotsClient(a).load(false), id, operation, true, t -> {
            if (!t.isSuccessful() || t.getResult() == null || t.getResult().get() == null) {
                answer(id, errorEvent, reason(t, "the saved games cannot be listed"), "", 0);
                return;
            }
            SnapshotMetadataBuffer buffer = t.getResult().get();
            List<Game> games = new ArrayList<>();
            List<Long> written = new ArrayList<>();
            try {
                for (int i = 0; i < buffer.getCount(); ++i) {
                    games.add(Game.listed(buffer.get(i)));
                    written.add(buffer.get(i).getLastModifiedTimestamp());
                }
            } finally {
                buffer.release();  // the metadata are read out before this
            }
            // The most recently written first (Play's stamps order them; nothing compares them).
            List<Integer> order = new ArrayList<>();
            for (int i = 0; i < games.size(); ++i) order.add(i);
            order.sort((x, y) -> Long.compare(written.get(y), written.get(x)));
            List<Game> sorted = new ArrayList<>();
            for (int i : order) sorted.add(games.get(i));
            then.run(sorted);
        });
    }

    private static void loadSavedGames(Activity a, long id) {
        list(a, id, "loadSavedGames", "loadError", games -> answer(id, "loadSuccess", "", "", 0,
                games.toArray(new Game[0])));
    }

    private static void createSavedGame(Activity a, long id, String name) {
        list(a, id, "createSavedGame", "createError", games -> {
            for (Game g : games) {
                if (g.name.equals(name)) {
                    answer(id, "createError", "a saved game " + name + " exists", "", 0);
                    return;
                }
            }
            final SnapshotsClient snapshots = PlayGames.getSnapshotsClient(a);
            listen(snapshots.open(name, true, POLICY), id, "createSavedGame", true, t -> {
                if (!t.isSuccessful() || t.getResult() == null) {
                    answer(id, "createError", reason(t, "the saved game cannot be made"), "", 0);
                    return;
                }
                if (t.getResult().isConflict()) {
                    // Another device made it meanwhile: the game resolves it as any conflict.
                    playConflict(id, "createSavedGame", t.getResult().getConflict(), null);
                    return;
                }
                commit(a, snapshots, id, "createSavedGame", t.getResult().getData(), name,
                        new byte[0], committed -> {
                            if (committed == null) {
                                answer(id, "createError", "the new saved game was not written",
                                        "", 0);
                            } else {
                                answer(id, "createSuccess", "", "", 0, committed);
                            }
                        });
            });
        });
    }

    private interface Committed {
        void run(Game stored);  // null: not written
    }

    // Writes the bytes under a new revision and closes the snapshot: one commit, one revision.
    private static void commit(Activity a, SnapshotsClient snapshots, long id, String operation,
            Snapshot s, String description, byte[] data, Committed then) {
        final String name = s.getMetadata().getUniqueName();
        if (!s.getSnapshotContents().writeBytes(data)) {
            snapshots.discardAndClose(s);
            then.run(null);
            return;
        }
        final long revision = newRevision();
        SnapshotMetadataChange change = new SnapshotMetadataChange.Builder()
                .setDescription(description).setProgressValue(revision).build();
        listen(snapshots.commitAndClose(s, change), id, operation, true, t -> {
            if (!t.isSuccessful() || t.getResult() == null) {
                Log.w(TAG, "services: " + name + " not committed: " + reason(t, "no answer"));
                then.run(null);
                return;
            }
            keepOwnRevision(a, name, revision);
            then.run(new Game(name, description, revision, data));
        });
    }

    private static byte[] contents(Snapshot s) {
        try {
            return s.getSnapshotContents().readFully();
        } catch (IOException e) {
            Log.w(TAG, "services: a snapshot cannot be read", e);
            return null;
        }
    }

    // A conflict Play found between two stored copies: both go to the game, with the copy it
    // meant to save (if any) as the last. A copy that cannot be read leaves the game nothing to
    // choose from: the request ends with its error, and Play reports the conflict again.
    private static void playConflict(long id, String operation,
            SnapshotsClient.SnapshotConflict c, Game mine) {
        Game server = Game.read(c.getSnapshot());
        Game other = Game.read(c.getConflictingSnapshot());
        if (server.data == null || other.data == null) {
            failed(id, operation, "a copy in conflict cannot be read");
            return;
        }
        playConflicts.put(c.getConflictId(), c);
        List<Game> games = new ArrayList<>();
        games.add(server);
        games.add(other);
        if (mine != null) games.add(mine);
        answer(id, "conflict", "", c.getConflictId(), 0, games.toArray(new Game[0]));
    }

    private static void saveSavedGame(Activity a, long id, Game mine) {
        final SnapshotsClient snapshots = PlayGames.getSnapshotsClient(a);
        listen(snapshots.open(mine.name, true, POLICY), id, "saveSavedGame", true, t -> {
            if (!t.isSuccessful() || t.getResult() == null) {
                answer(id, "saveError", reason(t, "the saved game cannot be opened"), "", 0);
                return;
            }
            if (t.getResult().isConflict()) {
                playConflict(id, "saveSavedGame", t.getResult().getConflict(), mine);
                return;
            }
            Snapshot s = t.getResult().getData();
            final long stored = s.getMetadata().getProgressValue();
            if (!current(stored, mine.revision, ownRevision(a, mine.name))) {
                // Written by another device since the game read it: the game chooses.
                Game theirs = Game.read(s);
                if (theirs.data == null) {
                    snapshots.discardAndClose(s);
                    answer(id, "saveError", "the stored copy cannot be read", "", 0);
                    return;
                }
                final String conflictId = "stale-" + nextStale++;
                staleConflicts.put(conflictId, s);
                answer(id, "conflict", "", conflictId, 0, theirs, mine);
                return;
            }
            commit(a, snapshots, id, "saveSavedGame", s, mine.description, mine.data,
                    committed -> {
                        if (committed == null) {
                            answer(id, "saveError", "the saved game was not written", "", 0);
                        } else {
                            answer(id, "saveSuccess", "", "", 0, committed);
                        }
                    });
        });
    }

    private static void openSavedGame(Activity a, long id, String name) {
        list(a, id, "openSavedGame", "openError", games -> {
            boolean known = false;
            for (Game g : games) known |= g.name.equals(name);
            if (!known) {
                answer(id, "notFound", "no saved game " + name, "", 0);
                return;
            }
            final SnapshotsClient snapshots = PlayGames.getSnapshotsClient(a);
            listen(snapshots.open(name, false, POLICY), id, "openSavedGame", true, t -> {
                if (!t.isSuccessful() || t.getResult() == null) {
                    answer(id, "openError", reason(t, "the saved game cannot be opened"), "", 0);
                    return;
                }
                if (t.getResult().isConflict()) {
                    // The game resolves it; this opening reads nothing.
                    playConflict(id, "openSavedGame", t.getResult().getConflict(), null);
                    answer(id, "openFailed", "the saved game " + name + " is in conflict", "", 0);
                    return;
                }
                Snapshot s = t.getResult().getData();
                Game g = Game.read(s);
                snapshots.discardAndClose(s);  // read only
                if (g.data == null) {
                    answer(id, "openFailed", "the saved game " + name + " cannot be read", "", 0);
                } else {
                    answer(id, "openSuccess", "", "", 0, g);
                }
            });
        });
    }

    private static void resolveConflict(Activity a, long id, String conflictId, Game chosen) {
        final SnapshotsClient snapshots = PlayGames.getSnapshotsClient(a);
        Snapshot stale = staleConflicts.remove(conflictId);
        if (stale != null) {
            commit(a, snapshots, id, "resolveConflict", stale, chosen.description, chosen.data,
                    committed -> {
                        if (committed == null) Log.w(TAG, "services: " + conflictId + " not written");
                    });
            return;
        }
        SnapshotsClient.SnapshotConflict c = playConflicts.remove(conflictId);
        if (c == null) {
            Log.w(TAG, "services: no conflict " + conflictId);
            return;
        }
        SnapshotContents contents = c.getResolutionSnapshotContents();
        if (!contents.writeBytes(chosen.data)) {
            Log.w(TAG, "services: " + conflictId + " not written");
            return;
        }
        final String name = c.getSnapshot().getMetadata().getUniqueName();
        final long revision = newRevision();
        SnapshotMetadataChange change = new SnapshotMetadataChange.Builder()
                .setDescription(chosen.description).setProgressValue(revision).build();
        listen(snapshots.resolveConflict(conflictId, c.getSnapshot().getMetadata().getSnapshotId(),
                change, contents), id, "resolveConflict", true, t -> {
                    if (!t.isSuccessful() || t.getResult() == null) {
                        Log.w(TAG, "services: " + conflictId + " not resolved: "
                                + reason(t, "no answer"));
                    } else if (t.getResult().isConflict()) {
                        playConflict(id, "resolveConflict", t.getResult().getConflict(), chosen);
                    } else {
                        // Play stored the chosen bytes under the resolution's revision; the copy
                        // it hands back is only closed, never committed a second time.
                        keepOwnRevision(a, name, revision);
                        snapshots.discardAndClose(t.getResult().getData());
                    }
                });
    }

    private static boolean signedIn(Task<AuthenticationResult> t) {
        return t.isSuccessful() && t.getResult() != null && t.getResult().isAuthenticated();
    }

    private static String why(Throwable e) {
        return e.getClass().getName() + ": " + e.getMessage();
    }

    private static String reason(Task<?> t, String otherwise) {
        Exception e = t.getException();
        return e == null ? otherwise : why(e);
    }

    private static void answer(long id, String type, String text, String conflictId,
            long number, Game... games) {
        String[] names = new String[games.length];
        String[] descriptions = new String[games.length];
        long[] revisions = new long[games.length];
        byte[][] data = new byte[games.length][];
        for (int i = 0; i < games.length; ++i) {
            names[i] = games[i].name;
            descriptions[i] = games[i].description;
            revisions[i] = games[i].revision;
            data[i] = games[i].data;  // null stays null: the native side refuses it
        }
        nativeAnswer(id, type, text, conflictId, number, names, descriptions, revisions, data);
    }

    /** An answer for the game: an event of the services interface, for request id. */
    static native void nativeAnswer(long requestId, String type, String text, String conflictId,
            long number, String[] names, String[] descriptions, long[] revisions, byte[][] data);
}
