#include "platform/core/internal/StoreWriter.h"

#include <utility>

// The browser has no threads: each snapshot is written as it is handed over.

namespace engine {

struct StoreWriter::State {
  WriteFunction write;
  std::vector<Outcome> outcomes;
};

StoreWriter::StoreWriter(WriteFunction write) : state_(std::make_unique<State>()) {
  state_->write = std::move(write);
}

StoreWriter::~StoreWriter() = default;

void StoreWriter::Submit(StoreValues snapshot) {
  Outcome outcome;
  outcome.written = state_->write(snapshot, outcome);
  state_->outcomes.push_back(std::move(outcome));
}

std::vector<StoreWriter::Outcome> StoreWriter::TakeOutcomes() {
  return std::exchange(state_->outcomes, {});
}

void StoreWriter::Wait() {}

bool StoreWriter::Busy() {
  return false;
}

bool StoreWriter::WritesAtOnce() {
  return true;
}

}  // namespace engine
