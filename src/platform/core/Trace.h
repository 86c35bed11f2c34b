#pragma once

#include <string_view>

// The record type alone: an emitter builds its record with the whole library, a header that only
// passes one on does not pay for it.
#include <nlohmann/json_fwd.hpp>

namespace engine {

// Where the simulator's trace goes. The runtime and the simulated services report through this
// one interface; the sink stamps frame and time. With no sink installed, Emit costs a branch.
class TraceSink {
 public:
  virtual ~TraceSink() = default;
  virtual void Record(std::string_view kind, nlohmann::ordered_json members) = 0;
};

class Trace {
 public:
  static void SetSink(TraceSink* sink);  // not owned; nullptr to stop
  static bool Active();
  static void Emit(std::string_view kind);  // a record with no members
  static void Emit(std::string_view kind, nlohmann::ordered_json members);
};

}  // namespace engine
