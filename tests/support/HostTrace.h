#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"

namespace test_support {

// Collects the host calls of the trace while alive, as `Class.method[args]` with the game time
// of the call (0 outside a runtime).
class HostTrace final : public engine::TraceSink {
 public:
  struct Call {
    double time;
    std::string text;
  };

  HostTrace() { engine::Trace::SetSink(this); }
  ~HostTrace() override { engine::Trace::SetSink(nullptr); }
  HostTrace(const HostTrace&) = delete;
  HostTrace& operator=(const HostTrace&) = delete;

  void Record(std::string_view kind, nlohmann::ordered_json members) override {
    if (kind != "host") return;
    double time = engine::Runtime::CurrentOrNull() ? engine::Time::timeAsDouble() : 0;
    calls.push_back({time, members["class"].get<std::string>() + "." +
                               members["method"].get<std::string>() + members["args"].dump()});
  }

  std::vector<std::string> Texts() const { return TextsOf(calls); }
  static std::vector<std::string> TextsOf(const std::vector<Call>& list) {
    std::vector<std::string> texts;
    for (const Call& call : list) texts.push_back(call.text);
    return texts;
  }
  // The calls whose text begins with prefix.
  std::vector<Call> Matching(std::string_view prefix) const {
    std::vector<Call> found;
    for (const Call& call : calls)
      if (std::string_view(call.text).substr(0, prefix.size()) == prefix) found.push_back(call);
    return found;
  }
  void Clear() { calls.clear(); }

  std::vector<Call> calls;
};

}  // namespace test_support
