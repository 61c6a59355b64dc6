package com.google.android.gms.games;
import com.google.android.gms.tasks.Task;
public interface AchievementsClient {
    Task<android.content.Intent> getAchievementsIntent();
    void unlock(String id);
}
