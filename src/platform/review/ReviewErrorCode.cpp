/*
 * Turns a review error code into its fixed name through a switch over the enumerators.
 */
#include "platform/review/ReviewErrorCode.h"

namespace engine {

std::string_view ReviewErrorCodeName(ReviewErrorCode code) {
  switch (code) {
    case ReviewErrorCode::NoError:
      return "NoError";
    case ReviewErrorCode::InvalidRequest:
      return "InvalidRequest";
    case ReviewErrorCode::ErrorRequestingFlow:
      return "ErrorRequestingFlow";
    case ReviewErrorCode::ErrorLaunchingFlow:
      return "ErrorLaunchingFlow";
  }
  // Reached only by a value outside the enumerators, such as a cast integer.
  return "";
}

}  // namespace engine
