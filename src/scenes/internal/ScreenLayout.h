#pragma once

namespace scenes {

// The measures the scenes' screens are laid out with, in the canvas's reference units. Every
// canvas matches the screen by expanding, so the whole 1080 x 1920 is on every screen and a
// reference unit is at least 0.296 dp (320 x 568 dp, the smallest screen the game is made for);
// a taller or wider screen only adds room.

// A finger's 48 dp on the smallest screen (162 units), with room to spare.
inline constexpr float MinTarget = 170;
// 8 dp between two targets on the smallest screen (27 units), with room to spare.
inline constexpr float TargetGap = 36;
// The top bar: settings, the level label, the tutorial; clear of a status bar.
inline constexpr float TopBarHeight = 220;
// Kept clear at the bottom for the banner: 50 dp is 169 units on the smallest screen.
inline constexpr float BannerRoom = 180;
// The bottom of a row of buttons that sits just above the banner.
inline constexpr float AboveBanner = BannerRoom + TargetGap;

// The cards of the prompts the level-complete panel opens in its foot (rate-us, thank-you): the
// panel keeps this much room for them under the finished drawing.
inline constexpr float PromptCardHeight = 640;
inline constexpr float PromptCardWidth = 1040;
// Where those cards stand: on the row of the panel's buttons, with a gap.
inline constexpr float PromptCardBottom = AboveBanner + MinTarget + TargetGap;

}  // namespace scenes
