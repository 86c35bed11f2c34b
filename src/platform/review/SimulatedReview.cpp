#include "platform/review/SimulatedReview.h"

#include <algorithm>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Trace.h"
#include "platform/review/internal/ReviewSheet.h"

namespace engine {
namespace {

// realTime is a sum of frame steps: 0.2 s at 60 fps must fall due in the 12th frame, not the 13th.
constexpr double ReviewDueSlack = 1e-6;

}  // namespace

std::optional<ReviewAnswer> ReviewAnswerNamed(std::string_view word) {
  if (word == "ok") return ReviewAnswer::Ok;
  if (word == "request-error") return ReviewAnswer::RequestError;
  if (word == "launch-error") return ReviewAnswer::LaunchError;
  return std::nullopt;
}

SimulatedReview::SimulatedReview(Runtime& runtime) : runtime_(runtime) {
  runtime.AddFrameHook(FramePhase::AnswersDue, [this] { RunDue(); });
}

ReviewOperation SimulatedReview::RequestReviewFlow() {
  MainThread::Check("ReviewClient.RequestReviewFlow");
  ReviewOperation request = ReviewOperation::Started();
  // Read now, not when the closure runs, so a later SetAnswer doesn't change this request.
  const bool fails = answer_ == ReviewAnswer::RequestError;
  After([this, request, fails] {
    if (fails) {
      Answer("request", request, ReviewErrorCode::ErrorRequestingFlow, {});
      return;
    }
    // The id is drawn when the request completes, so a failed request uses none up.
    const ReviewInfo info{nextId_++};
    issued_.push_back(info.id);
    Answer("request", request, ReviewErrorCode::NoError, info, info);
  });
  return request;
}

ReviewOperation SimulatedReview::LaunchReviewFlow(const ReviewInfo& info) {
  MainThread::Check("ReviewClient.LaunchReviewFlow");
  ReviewOperation launch = ReviewOperation::Started();
  auto issued = std::find(issued_.begin(), issued_.end(), info.id);
  if (info.empty() || issued == issued_.end()) {
    Log::Error(info.empty()
                   ? "ReviewClient.LaunchReviewFlow: no review info; request a review flow first"
                   : "ReviewClient.LaunchReviewFlow: review info " + std::to_string(info.id) +
                         " was not handed out by this service or has been launched already");
    Answer("launch", launch, ReviewErrorCode::InvalidRequest, info);
    return launch;
  }
  // Spent before the latency runs: a second launch with the same info is refused even while the
  // first is pending, and a failed launch needs a fresh request.
  issued_.erase(issued);
  const bool fails = answer_ == ReviewAnswer::LaunchError;
  const bool sheet = showsSheet_;
  After([this, launch, info, fails, sheet] {
    if (fails)
      Answer("launch", launch, ReviewErrorCode::ErrorLaunchingFlow, info);
    else if (sheet)
      OpenSheet(launch, info);
    else
      Answer("launch", launch, ReviewErrorCode::NoError, info);
  });
  return launch;
}

void SimulatedReview::After(std::function<void()> run) {
  const Runtime::TimeState& time = runtime_.timeState();
  due_.push_back({time.realTime + Latency, time.frame, std::move(run)});
}

void SimulatedReview::RunDue() {
  const Runtime::TimeState& time = runtime_.timeState();
  // Stable, so entries due together run in the order they were made. One made at 1.0 s in frame 60
  // is due at 1.2 s: it runs once realTime reaches 1.199999 and the frame is past 60, so even a
  // single long step can't complete it in its own frame.
  auto later = std::stable_partition(due_.begin(), due_.end(), [&time](const Due& d) {
    return d.at - ReviewDueSlack <= time.realTime && d.madeInFrame < time.frame;
  });
  // Due entries leave the queue before any of them runs, because a completion may make a new
  // request, and the push_back in After would invalidate iterators into due_.
  std::vector<Due> ready(std::make_move_iterator(due_.begin()), std::make_move_iterator(later));
  due_.erase(due_.begin(), later);
  for (Due& d : ready) d.run();
}

// The store shows one sheet at a time, and may decline to show one at all without telling the
// app: a second launch meanwhile passes without a sheet.
void SimulatedReview::OpenSheet(const ReviewOperation& launch, ReviewInfo info) {
  if (sheet_) {
    Answer("launch", launch, ReviewErrorCode::NoError, info, {}, {{"sheet", "declined"}});
    return;
  }
  sheetLaunch_ = launch;
  sheetInfo_ = info;
  sheet_ = ReviewSheet::Build(
      runtime_, [this](int stars) { CloseSheet(stars); }, [this] { CloseSheet(std::nullopt); });
  if (Trace::Active()) Trace::Emit("review", {{"op", "sheet"}, {"token", info.id}});
}

void SimulatedReview::CloseSheet(std::optional<int> stars) {
  // The sheet, its launch and its info are cleared before the operation completes, so whatever the
  // completion sets off finds no sheet up.
  if (ReviewSheet* shown = sheet_.get()) Destroy(shown->gameObject());
  sheet_ = nullptr;
  nlohmann::ordered_json extra{{"sheet", stars ? "submitted" : "not-now"}};
  if (stars) extra["stars"] = *stars;
  Answer("launch", std::exchange(sheetLaunch_, {}), ReviewErrorCode::NoError,
         std::exchange(sheetInfo_, {}), {}, std::move(extra));
}

void SimulatedReview::Answer(std::string_view op, const ReviewOperation& operation,
                             ReviewErrorCode error, ReviewInfo token, ReviewInfo result,
                             nlohmann::ordered_json extra) {
  // Completion doesn't depend on tracing; only the record does. For four stars on token 1 it holds
  // op, outcome, token 1, sheet "submitted" and stars 4, in that order.
  operation.Complete(error, result);
  if (!Trace::Active()) return;
  nlohmann::ordered_json record{{"op", std::string(op)},
                                {"outcome", std::string(ReviewErrorCodeName(error))}};
  if (!token.empty()) record["token"] = token.id;
  for (auto& [name, value] : extra.items()) record[name] = std::move(value);
  Trace::Emit("review", std::move(record));
}

void SimulatedReview::OnShutdown() {
  // The handles handed out never complete now; the sheet went with the objects.
  due_.clear();
  issued_.clear();
  sheet_ = nullptr;
  sheetLaunch_ = {};
  sheetInfo_ = {};
}

}  // namespace engine
