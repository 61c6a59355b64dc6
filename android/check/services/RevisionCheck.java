package com.strikecolumn.game;

/**
 * The rule by which the services bridge calls a save current or stale (GameServicesBridge.current):
 * a stale copy may not pass as current, and a current one may not be called stale.
 *   java -cp CLASSES com.strikecolumn.game.RevisionCheck
 */
final class RevisionCheck {
    public static void main(String[] args) {
        // stored revision, the one the game's handle read, this device's last commit, current?
        long[][] cases = {
            {0, 0, 0, 1},          // a snapshot just made: nothing of the game's to replace
            {-1, 0, 0, 1},         // no progress value written (Play reports -1)
            {77, 77, 0, 1},        // the copy the game read
            {77, 77, 55, 1},       // read from another device's write, after an own older one
            {77, 55, 77, 1},       // the game's list is behind this device's own last commit
            {77, 55, 0, 0},        // another device wrote since the game read it
            {77, 55, 66, 0},       // ... and since this device's own last commit
            {77, 0, 0, 0},         // a handle that never read anything, over another's copy
            {77, 0, 77, 1},        // ... over this device's own copy
        };
        int failures = 0;
        for (long[] c : cases) {
            boolean expected = c[3] == 1;
            boolean got = GameServicesBridge.current(c[0], c[1], c[2]);
            if (got != expected) {
                failures++;
                System.out.println("FAIL  stored " + c[0] + ", read " + c[1] + ", own " + c[2]
                        + ": " + (got ? "current" : "stale") + ", should be "
                        + (expected ? "current" : "stale"));
            }
        }
        if (failures > 0) System.exit(1);
        System.out.println("  " + cases.length + " stale-or-current cases");
    }
}
