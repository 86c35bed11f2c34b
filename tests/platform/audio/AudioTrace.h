#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Trace.h"

namespace audio_test {

// Collects the trace as "kind:{members}" lines while alive.
class AudioTrace final : public engine::TraceSink {
 public:
  AudioTrace() { engine::Trace::SetSink(this); }
  ~AudioTrace() override { engine::Trace::SetSink(nullptr); }
  void Record(std::string_view kind, nlohmann::ordered_json members) override {
    records.push_back(std::string(kind) + ":" + members.dump());
  }
  std::vector<std::string> records;
};

}  // namespace audio_test
