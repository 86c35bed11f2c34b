#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class SettingsFile;
}

namespace scenes {

// The ad networks' SDK key and ad units and the consent service's test device, read from the
// settings file. The defaults are the networks' test identifiers, so a build never carries a
// live key: a release's keys are set in the device's settings file.
struct AdKeys {
  // Mediation network: an 86-character key, 16-digit lowercase hexadecimal ad units.
  std::string maxSdkKey =
      "Pathlet-test_sdk-key-0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_-0";
  std::string maxInterstitialAdUnitId = "7e3a0c51d2b94f60";
  std::string maxRewardedAdUnitId = "7e3a0c51d2b94f61";
  std::string maxBannerAdUnitId = "7e3a0c51d2b94f62";
  std::string maxMRecAdUnitId = "7e3a0c51d2b94f63";
  // Primary network: its published test ad units.
  std::string admobBannerId = "ca-app-pub-3940256099942544/6300978111";
  std::string admobCollapsibleBannerId = "ca-app-pub-3940256099942544/2014213617";
  std::string admobRectBannerId = "ca-app-pub-3940256099942544/6300978111";
  std::string admobInterstitialId = "ca-app-pub-3940256099942544/1033173712";
  std::string admobRewardedId = "ca-app-pub-3940256099942544/5224354917";
  std::string admobAppOpenId = "ca-app-pub-3940256099942544/9257395921";
  // The consent service's hashed test device: 32 uppercase hexadecimal digits.
  std::string consentTestDeviceId = "4A1F0C9E7B3D2A6F8E5C1B0D9A7F3E2C";

  // Adds every key with its default to the settings file's defaults.
  void AddDefaults(nlohmann::json& defaults) const;
  // The values the file holds; one that is not of its key's form is one error line (the value
  // itself is not written out) and keeps the default.
  static AdKeys Read(const engine::SettingsFile& file);
};

}  // namespace scenes
