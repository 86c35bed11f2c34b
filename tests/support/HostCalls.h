#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/TraceRecorder.h"

namespace test_support {

// The host calls of a trace, each as `Class.method[args]`.
inline std::string HostCallText(const TraceRecorder::Entry& call) {
  return call.Value("class") + "." + call.Value("method") + call.Value("args");
}

// The host calls whose text begins with prefix, in order, with their game times.
inline std::vector<TraceRecorder::Entry> HostCalls(const TraceRecorder& trace,
                                                   std::string_view prefix = {}) {
  std::vector<TraceRecorder::Entry> found;
  for (const TraceRecorder::Entry& call : trace.Of("host"))
    if (HostCallText(call).compare(0, prefix.size(), prefix) == 0) found.push_back(call);
  return found;
}

inline std::vector<std::string> HostCallTexts(const TraceRecorder& trace,
                                              std::string_view prefix = {}) {
  std::vector<std::string> texts;
  for (const TraceRecorder::Entry& call : HostCalls(trace, prefix))
    texts.push_back(HostCallText(call));
  return texts;
}

}  // namespace test_support
