#pragma once

#include <memory>

#include "platform/review/ReviewErrorCode.h"
#include "platform/review/ReviewInfo.h"

namespace engine {

// A handle to one asynchronous review request or launch, polled by the caller's routine. Copies
// share the same operation. It completes once, on the main thread; a handle that refers to
// nothing (or whose service ended first) never completes.
class ReviewOperation {
 public:
  ReviewOperation() = default;

  bool isDone() const { return state_ && state_->done; }
  // NoError until it is done.
  ReviewErrorCode error() const { return state_ ? state_->error : ReviewErrorCode::NoError; }
  // A request's review info once it completed without an error; empty otherwise.
  ReviewInfo result() const { return state_ ? state_->result : ReviewInfo{}; }

 private:
  friend class SimulatedReview;
  struct State {
    bool done = false;
    ReviewErrorCode error = ReviewErrorCode::NoError;
    ReviewInfo result;
  };

  static ReviewOperation Started() {
    ReviewOperation operation;
    operation.state_ = std::make_shared<State>();
    return operation;
  }
  void Complete(ReviewErrorCode error, ReviewInfo result = {}) const {
    state_->done = true;
    state_->error = error;
    state_->result = result;
  }

  std::shared_ptr<State> state_;
};

}  // namespace engine
