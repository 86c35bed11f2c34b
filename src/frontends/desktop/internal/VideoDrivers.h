#pragma once

namespace desktop {

// Starts SDL's video and events on a driver that shows a window. Left to itself SDL falls back
// to its offscreen driver when no display can be opened, and the game would run unseen until
// killed; so unless SDL_VIDEODRIVER names the drivers to use (the tests ask for offscreen), only
// the drivers that draw on a screen are tried, in SDL's order. False after one line on standard
// error that says there is no display and points to the headless simulator.
bool StartVideo();

}  // namespace desktop
