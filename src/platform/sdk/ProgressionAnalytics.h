#pragma once

#include <string_view>

namespace engine {

// The progression-analytics service: level progression, ad and design events. The enumerations
// carry the SDK's own numbers; their names are what the service records.
class ProgressionAnalytics {
 public:
  enum class ProgressionStatus { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };
  enum class AdAction { Show = 2, FailedShow = 3, RewardReceived = 4 };
  enum class AdType { RewardedVideo = 2, Interstitial = 4 };

  static void Initialize();
  static void NewProgressionEvent(ProgressionStatus status, std::string_view progression);
  static void NewAdEvent(AdAction action, AdType type, std::string_view adSdkName,
                         std::string_view placement);
  static void NewDesignEvent(std::string_view eventName);

  static std::string_view Name(ProgressionStatus status);
  static std::string_view Name(AdAction action);
  static std::string_view Name(AdType type);
};

}  // namespace engine
