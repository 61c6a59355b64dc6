#pragma once

// Registers the story screens, the ending, the encyclopedia, the settings and the more-games
// overlay with the screen manager. A name that already has a screen keeps it (tests put their
// own screens in place first).
void registerMenuScreens();
