package com.strikecolumn.game;

import android.app.Activity;
import android.content.Intent;

import com.google.android.gms.common.ConnectionResult;
import com.google.android.gms.common.GoogleApiAvailability;
import com.google.android.gms.games.AnnotatedData;
import com.google.android.gms.games.AuthenticationResult;
import com.google.android.gms.games.GamesSignInClient;
import com.google.android.gms.games.PlayGames;
import com.google.android.gms.games.PlayGamesSdk;
import com.google.android.gms.games.SnapshotsClient;
import com.google.android.gms.games.snapshot.Snapshot;
import com.google.android.gms.games.snapshot.SnapshotMetadata;
import com.google.android.gms.games.snapshot.SnapshotMetadataBuffer;
import com.google.android.gms.games.snapshot.SnapshotMetadataChange;
import com.google.android.gms.tasks.Task;

import java.io.IOException;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/**
 * The game services on Android, called from the native game through JNI
 * (app/android/AndroidServices.cpp): sign-in, the leaderboard, the achievements and the saved
 * games of Play games services v2. Every request runs on the UI thread, as the Play clients
 * want, and answers later through nativeAnswer with the request's id and the name of an event
 * of the game's services interface ("initialised", "signInSuccess", "loadSuccess", "conflict"
 * ...). The native side queues the answers and hands them to the game on its own thread.
 *
 * A saved game's revision is the time its snapshot was last written: a save whose revision is
 * not the stored one was overtaken by another device, and answers "conflict" with both copies.
 */
public final class GameServicesBridge {
    private static final int SHOW_UI = 9004;
    private static final int POLICY = SnapshotsClient.RESOLUTION_POLICY_MANUAL;

    private static Activity activity;

    // Conflicts waiting for the game's choice (UI thread only): Play's own, by Play's id, and
    // ours, a snapshot held open while its stored copy differs from the one the game saved over.
    private static final Map<String, SnapshotsClient.SnapshotConflict> playConflicts =
            new HashMap<>();
    private static final Map<String, Snapshot> staleConflicts = new HashMap<>();
    private static int nextStale = 1;

    private GameServicesBridge() {}

    static synchronized void attach(Activity a) {
        activity = a;
        if (isSupported()) PlayGamesSdk.initialize(a);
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

    /** A saved game as the game sees it. */
    static final class Game {
        final String name;
        final String description;
        final long revision;
        final byte[] data;

        Game(String name, String description, long revision, byte[] data) {
            this.name = name == null ? "" : name;
            this.description = description == null ? "" : description;
            this.revision = revision;
            this.data = data == null ? new byte[0] : data;
        }

        static Game of(SnapshotMetadata m, byte[] data) {
            return new Game(m.getUniqueName(), m.getDescription(), m.getLastModifiedTimestamp(),
                    data);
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
        a.runOnUiThread(() -> {
            try {
                handle(a, id, operation, text, text2, number, data == null ? new byte[0] : data);
            } catch (RuntimeException e) {
                failed(id, operation, String.valueOf(e.getMessage()));
            }
        });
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
                PlayGames.getLeaderboardsClient(a).getLeaderboardIntent(text)
                        .addOnCompleteListener(t -> show(a, t, "the leaderboard"));
                break;
            case "submitScore":
                PlayGames.getLeaderboardsClient(a).submitScore(text, number);
                break;
            case "showAchievements":
                PlayGames.getAchievementsClient(a).getAchievementsIntent()
                        .addOnCompleteListener(t -> show(a, t, "the achievements"));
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
                android.util.Log.w("StrikeColumn", "services: no request " + operation);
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
                android.util.Log.w("StrikeColumn", "services: " + operation + ": " + why);
                return;
        }
        answer(id, event, why, "", 0);
    }

    // Play signs the player in on its own at start; the game learns whether it did.
    private static void initialise(Activity a, long id) {
        PlayGames.getGamesSignInClient(a).isAuthenticated()
                .addOnCompleteListener(t -> answer(id, "initialised", "", "", signedIn(t) ? 1 : 0));
    }

    private static void signIn(Activity a, long id) {
        final GamesSignInClient client = PlayGames.getGamesSignInClient(a);
        client.signIn().addOnCompleteListener(t -> {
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
            android.util.Log.w("StrikeColumn", "services: " + what + " cannot be shown: "
                    + reason(t, "no screen"));
        }
    }

    /** The saved games' metadata, the most recently written first; no contents. */
    private interface Listed {
        void run(List<Game> games);
    }

    private static void list(Activity a, long id, String errorEvent, Listed then) {
        PlayGames.getSnapshotsClient(a).load(false).addOnCompleteListener(t -> {
            if (!t.isSuccessful() || t.getResult() == null || t.getResult().get() == null) {
                answer(id, errorEvent, reason(t, "the saved games cannot be listed"), "", 0);
                return;
            }
            SnapshotMetadataBuffer buffer = t.getResult().get();
            List<Game> games = new ArrayList<>();
            try {
                for (int i = 0; i < buffer.getCount(); ++i) games.add(Game.of(buffer.get(i), null));
            } finally {
                buffer.release();  // the metadata are read out before this
            }
            games.sort((x, y) -> Long.compare(y.revision, x.revision));
            then.run(games);
        });
    }

    private static void loadSavedGames(Activity a, long id) {
        list(a, id, "loadError", games -> answer(id, "loadSuccess", "", "", 0,
                games.toArray(new Game[0])));
    }

    private static void createSavedGame(Activity a, long id, String name) {
        list(a, id, "createError", games -> {
            for (Game g : games) {
                if (g.name.equals(name)) {
                    answer(id, "createError", "a saved game " + name + " exists", "", 0);
                    return;
                }
            }
            final SnapshotsClient snapshots = PlayGames.getSnapshotsClient(a);
            snapshots.open(name, true, POLICY).addOnCompleteListener(t -> {
                if (!t.isSuccessful() || t.getResult() == null || t.getResult().isConflict()) {
                    answer(id, "createError", reason(t, "the saved game cannot be made"), "", 0);
                    return;
                }
                commit(snapshots, t.getResult().getData(), name, new byte[0], committed -> {
                    if (committed == null) {
                        answer(id, "createError", "the new saved game was not written", "", 0);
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

    private static void commit(SnapshotsClient snapshots, Snapshot s, String description,
            byte[] data, Committed then) {
        if (!s.getSnapshotContents().writeBytes(data)) {
            snapshots.discardAndClose(s);
            then.run(null);
            return;
        }
        SnapshotMetadataChange change =
                new SnapshotMetadataChange.Builder().setDescription(description).build();
        snapshots.commitAndClose(s, change).addOnCompleteListener(t -> then.run(
                t.isSuccessful() && t.getResult() != null ? Game.of(t.getResult(), data) : null));
    }

    private static byte[] contents(Snapshot s) {
        try {
            return s.getSnapshotContents().readFully();
        } catch (IOException e) {
            return null;
        }
    }

    // A conflict Play found between two stored copies: both go to the game, with the copy it
    // meant to save (if any) as the last.
    private static void playConflict(long id, SnapshotsClient.SnapshotConflict c, Game mine) {
        playConflicts.put(c.getConflictId(), c);
        Snapshot server = c.getSnapshot();
        Snapshot other = c.getConflictingSnapshot();
        List<Game> games = new ArrayList<>();
        games.add(Game.of(server.getMetadata(), contents(server)));
        games.add(Game.of(other.getMetadata(), contents(other)));
        if (mine != null) games.add(mine);
        answer(id, "conflict", "", c.getConflictId(), 0, games.toArray(new Game[0]));
    }

    private static void saveSavedGame(Activity a, long id, Game mine) {
        final SnapshotsClient snapshots = PlayGames.getSnapshotsClient(a);
        snapshots.open(mine.name, true, POLICY).addOnCompleteListener(t -> {
            if (!t.isSuccessful() || t.getResult() == null) {
                answer(id, "saveError", reason(t, "the saved game cannot be opened"), "", 0);
                return;
            }
            if (t.getResult().isConflict()) {
                playConflict(id, t.getResult().getConflict(), mine);
                return;
            }
            Snapshot s = t.getResult().getData();
            final long stored = s.getMetadata().getLastModifiedTimestamp();
            if (mine.revision != 0 && stored != mine.revision) {
                // Written by another device since the game read it: the game chooses.
                final String conflictId = "stale-" + nextStale++;
                staleConflicts.put(conflictId, s);
                answer(id, "conflict", "", conflictId, 0,
                        Game.of(s.getMetadata(), contents(s)), mine);
                return;
            }
            commit(snapshots, s, mine.description, mine.data, committed -> {
                if (committed == null) {
                    answer(id, "saveError", "the saved game was not written", "", 0);
                } else {
                    answer(id, "saveSuccess", "", "", 0, committed);
                }
            });
        });
    }

    private static void openSavedGame(Activity a, long id, String name) {
        list(a, id, "openError", games -> {
            boolean known = false;
            for (Game g : games) known |= g.name.equals(name);
            if (!known) {
                answer(id, "notFound", "no saved game " + name, "", 0);
                return;
            }
            final SnapshotsClient snapshots = PlayGames.getSnapshotsClient(a);
            snapshots.open(name, false, POLICY).addOnCompleteListener(t -> {
                if (!t.isSuccessful() || t.getResult() == null) {
                    answer(id, "openError", reason(t, "the saved game cannot be opened"), "", 0);
                    return;
                }
                if (t.getResult().isConflict()) {
                    // The game resolves it; this opening reads nothing.
                    playConflict(id, t.getResult().getConflict(), null);
                    answer(id, "openFailed", "the saved game " + name + " is in conflict", "", 0);
                    return;
                }
                Snapshot s = t.getResult().getData();
                byte[] data = contents(s);
                Game g = Game.of(s.getMetadata(), data);
                snapshots.discardAndClose(s);  // read only
                if (data == null) {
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
            commit(snapshots, stale, chosen.description, chosen.data, committed -> {
                if (committed == null)
                    android.util.Log.w("StrikeColumn", "services: " + conflictId + " not written");
            });
            return;
        }
        SnapshotsClient.SnapshotConflict c = playConflicts.remove(conflictId);
        if (c == null) {
            android.util.Log.w("StrikeColumn", "services: no conflict " + conflictId);
            return;
        }
        if (!c.getResolutionSnapshotContents().writeBytes(chosen.data)) {
            android.util.Log.w("StrikeColumn", "services: " + conflictId + " not written");
            return;
        }
        SnapshotMetadataChange change =
                new SnapshotMetadataChange.Builder().setDescription(chosen.description).build();
        snapshots.resolveConflict(conflictId, c.getSnapshot().getMetadata().getSnapshotId(),
                change, c.getResolutionSnapshotContents()).addOnCompleteListener(t -> {
                    if (!t.isSuccessful() || t.getResult() == null) {
                        android.util.Log.w("StrikeColumn", "services: " + conflictId
                                + " not resolved: " + reason(t, "no answer"));
                    } else if (t.getResult().isConflict()) {
                        playConflict(id, t.getResult().getConflict(), chosen);
                    } else {
                        // Resolved on the server with the chosen bytes; the copy is closed.
                        commit(snapshots, t.getResult().getData(), chosen.description,
                                chosen.data, committed -> {});
                    }
                });
    }

    private static boolean signedIn(Task<AuthenticationResult> t) {
        return t.isSuccessful() && t.getResult() != null && t.getResult().isAuthenticated();
    }

    private static String reason(Task<?> t, String otherwise) {
        Exception e = t.getException();
        return e == null ? otherwise : String.valueOf(e.getMessage());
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
            data[i] = games[i].data;
        }
        nativeAnswer(id, type, text, conflictId, number, names, descriptions, revisions, data);
    }

    /** An answer for the game: an event of the services interface, for request id. */
    static native void nativeAnswer(long requestId, String type, String text, String conflictId,
            long number, String[] names, String[] descriptions, long[] revisions, byte[][] data);
}
