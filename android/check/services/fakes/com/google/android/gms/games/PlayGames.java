package com.google.android.gms.games;
/** The bridge's run check: the clients it is handed are the check's fakes. */
public final class PlayGames {
    public static GamesSignInClient signIn;
    public static LeaderboardsClient leaderboards;
    public static AchievementsClient achievements;
    public static SnapshotsClient snapshots;
    public static GamesSignInClient getGamesSignInClient(android.app.Activity a) { return signIn; }
    public static LeaderboardsClient getLeaderboardsClient(android.app.Activity a) { return leaderboards; }
    public static AchievementsClient getAchievementsClient(android.app.Activity a) { return achievements; }
    public static SnapshotsClient getSnapshotsClient(android.app.Activity a) { return snapshots; }
}
