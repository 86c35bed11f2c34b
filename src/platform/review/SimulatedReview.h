#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/review/ReviewInfo.h"
#include "platform/review/ReviewOperation.h"

namespace engine {

class ReviewSheet;

// What the simulated review service answers: both steps succeed, the request fails, or the
// request succeeds and the launch fails. Words: "ok", "request-error", "launch-error".
enum class ReviewAnswer { Ok, RequestError, LaunchError };
std::optional<ReviewAnswer> ReviewAnswerNamed(std::string_view word);

// The in-app review service of one runtime, simulated. Every request and launch completes
// Latency seconds later on the runtime's clock (real time since start-up, which the simulator
// steps exactly), never in the frame it was made in, on the main thread before the frame's
// updates: the same run gives the same answers in the same frames. Each completion is a
// "review" trace record {"op": "request" | "launch", "outcome": the error code's name, ...}.
//
// A launch either passes by itself after the latency (the simulator and the tests, the default)
// or puts the store's review sheet on the screen (ReviewSheet) and completes when the player
// closes it (the desktop).
class SimulatedReview final : public RuntimeExtension {
 public:
  static constexpr double Latency = 0.2;  // seconds

  explicit SimulatedReview(Runtime& runtime);

  // From now on: a request or launch already made keeps the answer it was given.
  void SetAnswer(ReviewAnswer answer) { answer_ = answer; }
  ReviewAnswer answer() const { return answer_; }
  void SetShowsSheet(bool shows) { showsSheet_ = shows; }
  bool showsSheet() const { return showsSheet_; }

  ReviewOperation RequestReviewFlow();
  // Takes the review info of a completed request, once. Anything else is one error line and a
  // launch that has already ended with InvalidRequest.
  ReviewOperation LaunchReviewFlow(const ReviewInfo& info);

  // The sheet on the screen, if any.
  ReviewSheet* sheet() const { return sheet_.get(); }

  void OnShutdown() override;

 private:
  struct Due {
    double at;
    std::int64_t madeInFrame;
    std::function<void()> run;
  };

  void After(std::function<void()> run);
  void RunDue();
  void OpenSheet(const ReviewOperation& launch, ReviewInfo info);
  void CloseSheet(std::optional<int> stars);  // submitted with that many stars, or not now
  // Completes the operation and records how it ended; `token` is the review info it concerns.
  static void Answer(std::string_view op, const ReviewOperation& operation, ReviewErrorCode error,
                     ReviewInfo token, ReviewInfo result = {},
                     nlohmann::ordered_json extra = nlohmann::ordered_json::object());

  Runtime& runtime_;
  ReviewAnswer answer_ = ReviewAnswer::Ok;
  bool showsSheet_ = false;
  std::uint64_t nextId_ = 1;
  std::vector<std::uint64_t> issued_;  // review infos handed out and not launched yet
  std::vector<Due> due_;               // in order of due time: the latency is the same for all
  Ref<ReviewSheet> sheet_;
  ReviewOperation sheetLaunch_;  // what the sheet on the screen completes
  ReviewInfo sheetInfo_;
};

}  // namespace engine
