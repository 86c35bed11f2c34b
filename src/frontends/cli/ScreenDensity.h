#pragma once

namespace commandline {

// The density a screen of that many pixels across is given when none is asked for: a phone
// 360 dp wide, the width most phones have.
inline float DefaultDensity(int widthPixels) {
  return static_cast<float>(widthPixels) / 360.f;
}

// The runtime's dots per inch at a density: a dp is 1/160 inch.
inline float DpiOfDensity(float density) {
  return density * 160.f;
}

}  // namespace commandline
