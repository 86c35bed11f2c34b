#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// What the primary ad network reports when a load or a show goes wrong.
struct AdError {
  int code = 0;
  std::string message;
  const std::string& GetMessage() const { return message; }
};
using LoadAdError = AdError;

// One ad request: targeting keywords and network extras, as the network's request builder
// makes them.
struct AdRequest {
  std::vector<std::string> keywords;
  std::map<std::string, std::string> extras;

  class Builder;
};

class AdRequest::Builder {
 public:
  Builder& AddKeyword(std::string keyword) {
    request_.keywords.push_back(std::move(keyword));
    return *this;
  }
  Builder& AddExtra(std::string key, std::string value) {
    request_.extras[std::move(key)] = std::move(value);
    return *this;
  }
  AdRequest Build() const { return request_; }

 private:
  AdRequest request_;
};

// A banner's size in density-independent units.
struct AdSize {
  int width = 0;
  int height = 0;
  static constexpr AdSize MediumRectangle() { return {300, 250}; }
  bool operator==(const AdSize&) const = default;
};

enum class AdPosition { Top, Bottom, Center };
enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

// The app's state as the network's app-state notifier reports it.
enum class AppState { Background, Foreground };
// "Background" or "Foreground", as the network spells the state.
std::string_view AppStateName(AppState state);

// What a rewarded ad pays when it has been watched.
struct Reward {
  std::string type;
  double amount = 0;
};

}  // namespace engine
