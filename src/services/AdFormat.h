#pragma once

#include <string>

// The kind of ad a paid impression was for; its names are spelled into analytics parameters.
enum class AdFormat {
  Banner = 0,
  MREC = 1,
  Interstitial = 2,
  Rewarded = 3,
  AppOpen = 4,
  NativeAd = 5
};

// The enumerator's own name; a value outside the enumeration is spelled as its digits.
std::string AdFormatName(AdFormat format);
