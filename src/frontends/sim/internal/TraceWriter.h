#pragma once

#include <cstdint>
#include <mutex>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/core/Trace.h"

namespace sim {

// Writes each trace record as one JSON line, stamped with the current runtime's frame and game
// time: {"f":12,"t":0.217,"k":"signal",...the record's members in their order}.
//
// f is the index of the frame being run (the first frame is 0); between frames it is the last
// frame run, and 0 before the first. t is the game time of that frame in seconds, 3 decimals.
// Both count from the launch of the current runtime. With no runtime both are 0.
class TraceWriter final : public engine::TraceSink {
 public:
  explicit TraceWriter(std::ostream& out) : out_(&out) {}

  void Record(std::string_view kind, nlohmann::ordered_json members) override;
  void Flush();

  std::uint64_t records() const { return records_; }

 private:
  std::mutex mutex_;  // the log may be written from another thread
  std::ostream* out_;
  std::string line_;
  std::uint64_t records_ = 0;
};

}  // namespace sim
