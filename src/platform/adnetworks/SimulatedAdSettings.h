#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// How a simulated network answers the loads of one format.
enum class AdFill {
  Fill,      // loads, and shows
  NoFill,    // every load fails
  ShowFail,  // loads, then fails to show
};

// How the simulated ad networks behave: the simulator's `ads` settings. The defaults are those
// of a fresh launch: every format fills, half a second from a load request to its answer.
struct SimulatedAdSettings {
  AdFill mediationInterstitial = AdFill::Fill;
  AdFill mediationRewarded = AdFill::Fill;
  AdFill mediationBanner = AdFill::Fill;
  AdFill mediationMrec = AdFill::Fill;
  AdFill primaryInterstitial = AdFill::Fill;
  AdFill primaryRewarded = AdFill::Fill;
  AdFill primaryBanner = AdFill::Fill;
  AdFill primaryAppOpen = AdFill::Fill;
  double loadLatency = 0.5;  // seconds from a load request to its answer
  double revenue = 0.001;    // US dollars paid for each impression

  static constexpr double MaxLoadLatency = 3600;
  static constexpr double MaxRevenue = 1000;

  // Applies one NAME=VALUE setting ("mediation.interstitial=nofill", "load-latency=0.5",
  // "revenue=0.002"). On a bad one, changes nothing and returns what is wrong with it, in words
  // that quote nothing of the setting: the caller quotes it by its own rule for outside text.
  std::optional<std::string> Apply(std::string_view setting);
};

// What the simulated consent service answers.
enum class ConsentAnswer {
  Required,     // consent is required: a form is available and shown
  NotRequired,  // outside the consent region: no form
  Obtained,     // given before: a form is available, not shown
  Error,        // the consent-information update fails
};
// The answer a `consent` word names ("required", "not-required", "obtained", "error").
std::optional<ConsentAnswer> ConsentAnswerNamed(std::string_view word);

}  // namespace engine
