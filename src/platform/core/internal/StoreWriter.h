#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/internal/StoreFormat.h"

namespace engine {

// Runs the store's file writes off the frame: a write waits on fsync for milliseconds, and the
// frame that handed over its values goes on. Writes run one at a time in the order handed over;
// a snapshot not yet started is replaced by a newer one, since only the latest values matter.
// The browser's form (StoreWriter.web.cpp) has no thread and writes at once.
class StoreWriter {
 public:
  struct Outcome {
    bool written = false;
    std::string problem;   // in words, when not written
    bool noSpace = false;  // it failed for lack of room on the disk
  };
  // Writes the values; false with the outcome's problem filled in. Called on the writer's thread
  // only.
  using WriteFunction = std::function<bool(const StoreValues& values, Outcome& outcome)>;

  explicit StoreWriter(WriteFunction write);
  ~StoreWriter();  // waits for the last write handed over
  StoreWriter(const StoreWriter&) = delete;
  StoreWriter& operator=(const StoreWriter&) = delete;

  void Submit(StoreValues snapshot);
  // The writes that ended since the last call, oldest first (a replaced snapshot has none).
  std::vector<Outcome> TakeOutcomes();
  // Returns once every snapshot handed over has been written (or has failed).
  void Wait();
  bool Busy();
  // True in the browser's form, whose Submit has written before it returns.
  static bool WritesAtOnce();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace engine
