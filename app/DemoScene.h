#pragma once

// The engine's demonstration scene (desktop development switch):
//   --demo-scene [--headless] [--frames N] [--screenshot out.png]
// Pictures, turned, mirrored and faded sprites, a frame animation, English and Russian text, a
// button and tweens, drawn from an atlas made at start. Headless runs N frames (default 30) and
// writes the screenshot.
int runDemoScene(int argc, char** argv);
