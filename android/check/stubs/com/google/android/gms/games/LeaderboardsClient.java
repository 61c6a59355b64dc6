package com.google.android.gms.games;
import com.google.android.gms.tasks.Task;
public interface LeaderboardsClient {
    Task<android.content.Intent> getLeaderboardIntent(String leaderboardId);
    void submitScore(String leaderboardId, long score);
}
