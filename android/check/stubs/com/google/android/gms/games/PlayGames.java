package com.google.android.gms.games;
public final class PlayGames {
    public static GamesSignInClient getGamesSignInClient(android.app.Activity a) { return null; }
    public static LeaderboardsClient getLeaderboardsClient(android.app.Activity a) { return null; }
    public static AchievementsClient getAchievementsClient(android.app.Activity a) { return null; }
    public static SnapshotsClient getSnapshotsClient(android.app.Activity a) { return null; }
}
