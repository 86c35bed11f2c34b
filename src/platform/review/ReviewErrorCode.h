#pragma once

#include <string_view>

namespace engine {

// How an in-app review request or launch ended, as a phone's review API reports it. The game
// reports failures by these names.
enum class ReviewErrorCode {
  NoError,
  // The call itself was wrong: a launch without the review info of a completed request, or with
  // one already used.
  InvalidRequest,
  ErrorRequestingFlow,
  ErrorLaunchingFlow,
};

// "NoError", "InvalidRequest", "ErrorRequestingFlow", "ErrorLaunchingFlow".
std::string_view ReviewErrorCodeName(ReviewErrorCode code);

}  // namespace engine
