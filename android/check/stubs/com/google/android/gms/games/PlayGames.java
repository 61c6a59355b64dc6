package com.google.android.gms.games;
public final class PlayGames {
    public static GamesSignInClient getGamesSignInClient(android.app.Activity a) { return null; }
}
