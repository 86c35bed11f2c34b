#pragma once

#include <optional>

#include "platform/core/Component.h"
#include "platform/core/RoutineHandle.h"
#include "platform/review/ReviewClient.h"
#include "platform/review/ReviewErrorCode.h"
#include "platform/review/ReviewInfo.h"

// Runs the platform's in-app review flow once, on its first frame: the request, then the launch
// with what the request handed over. A failure at either step is reported to analytics by the
// error code's name and ends the flow; the player sees nothing of it. Returning from the review
// screen shows no app-open ad.
//
// The flow runs as a routine of this component, so its object must stay active until the flow
// is over: keep it outside the rate-us panel, which closes a second after the rating.
class ReviewManger : public engine::Component {
 public:
  engine::Routine RequestReviews();

  bool hasReviewInfo() const { return !_playReviewInfo.empty(); }

 protected:
  void Start() override;

 private:
  static void ReportError(engine::ReviewErrorCode code);

  std::optional<engine::ReviewClient> _reviewManager;
  engine::ReviewInfo _playReviewInfo;  // the request's result while the launch runs
};
