#pragma once

// The kind of ad a paid impression was for, Banner = 0 to NativeAd = 5; its names are spelled
// into analytics parameters.
enum class AdFormat { Banner, MREC, Interstitial, Rewarded, AppOpen, NativeAd };
static_assert(static_cast<int>(AdFormat::NativeAd) == 5, "the formats' numbers are fixed");
