package com.google.android.gms.games;
public class AuthenticationResult { public boolean isAuthenticated() { return false; } }
