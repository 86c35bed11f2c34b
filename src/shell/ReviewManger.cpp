#include "shell/ReviewManger.h"

#include <functional>
#include <string>

#include "ads/AppOpenAdCaller.h"
#include "flow/PrefsHandler.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Routine.h"
#include "services/AnalyticsManager.h"

void ReviewManger::Start() {
  engine::PlayerPrefs::SetInt(Tavro::Pathlet::PrefsHandler::HasRatedBefore, 1);
  // Before the review screen can cover the game: coming back from it is no return to the app.
  AppOpenAdCaller::IsInterstitialAdPresent = true;
  StartRoutine(RequestReviews());
}

engine::Routine ReviewManger::RequestReviews() {
  // Kept in a member so that the client outlives the waits below.
  _reviewManager.emplace();
  const engine::ReviewOperation request = _reviewManager->RequestReviewFlow();
  const std::function<bool()> requested = [request] { return request.isDone(); };
  co_await engine::WaitUntil{requested};
  if (request.error() != engine::ReviewErrorCode::NoError) {
    ReportError(request.error());
    co_return;
  }
  _playReviewInfo = request.result();
  const engine::ReviewOperation launch = _reviewManager->LaunchReviewFlow(_playReviewInfo);
  const std::function<bool()> launched = [launch] { return launch.isDone(); };
  co_await engine::WaitUntil{launched};
  // Cleared whether the launch worked or not, so hasReviewInfo is true only from a successful
  // request until its launch ends.
  _playReviewInfo = {};
  if (launch.error() != engine::ReviewErrorCode::NoError) ReportError(launch.error());
}

void ReviewManger::ReportError(engine::ReviewErrorCode code) {
  if (AnalyticsManager::Instance)
    AnalyticsManager::Instance->ReviewsErrorEvent(std::string(engine::ReviewErrorCodeName(code)));
}
