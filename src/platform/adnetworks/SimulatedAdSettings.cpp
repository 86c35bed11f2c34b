#include "platform/adnetworks/SimulatedAdSettings.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <utility>

namespace engine {
namespace {

struct FillSetting {
  std::string_view name;
  AdFill SimulatedAdSettings::*field;
};

constexpr std::array<FillSetting, 8> FillSettings{{
    {"mediation.interstitial", &SimulatedAdSettings::mediationInterstitial},
    {"mediation.rewarded", &SimulatedAdSettings::mediationRewarded},
    {"mediation.banner", &SimulatedAdSettings::mediationBanner},
    {"mediation.mrec", &SimulatedAdSettings::mediationMrec},
    {"primary.interstitial", &SimulatedAdSettings::primaryInterstitial},
    {"primary.rewarded", &SimulatedAdSettings::primaryRewarded},
    {"primary.banner", &SimulatedAdSettings::primaryBanner},
    {"primary.app-open", &SimulatedAdSettings::primaryAppOpen},
}};

std::optional<AdFill> FillNamed(std::string_view word) {
  if (word == "fill") return AdFill::Fill;
  if (word == "nofill") return AdFill::NoFill;
  if (word == "show-fail") return AdFill::ShowFail;
  return std::nullopt;
}

// Digits with at most one point among them ("0.5", "2", ".25"): no sign, exponent or spaces,
// so that what a script says is what the setting reads.
std::optional<double> PlainDecimal(std::string_view text) {
  std::size_t digits = 0, points = 0;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (c == '.') {
      ++points;
    } else {
      return std::nullopt;
    }
  }
  if (digits == 0 || points > 1) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string KnownNames() {
  std::string names;
  for (const FillSetting& setting : FillSettings) names += std::string(setting.name) + ", ";
  return names + "load-latency, revenue";
}

}  // namespace

std::optional<std::string> SimulatedAdSettings::Apply(std::string_view setting) {
  const std::size_t equals = setting.find('=');
  if (equals == std::string_view::npos) return "an ads setting is written NAME=VALUE";
  const std::string_view name = setting.substr(0, equals);
  const std::string_view value = setting.substr(equals + 1);

  for (const FillSetting& fill : FillSettings) {
    if (name != fill.name) continue;
    const std::optional<AdFill> named = FillNamed(value);
    if (!named) return "ads setting " + std::string(fill.name) + " takes fill, nofill or show-fail";
    this->*fill.field = *named;
    return std::nullopt;
  }

  const bool latency = name == "load-latency";
  if (!latency && name != "revenue") return "unknown ads setting (known: " + KnownNames() + ")";
  const double limit = latency ? MaxLoadLatency : MaxRevenue;
  const std::optional<double> number = PlainDecimal(value);
  if (!number || *number > limit)
    return "ads setting " + std::string(name) + " takes a number from 0 to " +
           std::to_string(static_cast<int>(limit)) + (latency ? " (seconds)" : " (US dollars)");
  (latency ? loadLatency : revenue) = *number;
  return std::nullopt;
}

std::optional<ConsentAnswer> ConsentAnswerNamed(std::string_view word) {
  if (word == "required") return ConsentAnswer::Required;
  if (word == "not-required") return ConsentAnswer::NotRequired;
  if (word == "obtained") return ConsentAnswer::Obtained;
  if (word == "error") return ConsentAnswer::Error;
  return std::nullopt;
}

}  // namespace engine
