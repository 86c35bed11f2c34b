#pragma once

#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "frontends/sim/ScriptRunner.h"
#include "frontends/sim/internal/TraceWriter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Trace.h"
#include "support/TempDir.h"

namespace sim_test {

// A simulator session driven a script at a time on one data directory, whose trace is kept,
// and whose running game can be looked into between scripts (what a panel's label says, how
// full a bar is), which no trace record carries.
class LiveSession {
 public:
  LiveSession() : writer_(trace_) {
    engine::Trace::SetSink(&writer_);
    sim::AppProcess::Config config;
    config.dataDirectory = dir_.path();
    runner_.emplace(config, dir_.path());
  }
  ~LiveSession() {
    runner_.reset();
    engine::Trace::SetSink(nullptr);
  }
  LiveSession(const LiveSession&) = delete;
  LiveSession& operator=(const LiveSession&) = delete;

  const std::filesystem::path& dataDirectory() const { return dir_.path(); }

  // Runs each line in turn; the first one refused fails the test with its reason.
  void Run(std::string_view script) {
    std::istringstream lines{std::string(script)};
    for (std::string line; std::getline(lines, line);) {
      if (line.empty()) continue;
      const std::optional<std::string> refused = runner_->RunLine(line);
      ASSERT_EQ(refused, std::nullopt) << line;
    }
  }

  // The records so far, in order.
  std::vector<nlohmann::json> Records() {
    writer_.Flush();
    std::vector<nlohmann::json> out;
    std::istringstream lines(trace_.str());
    for (std::string line; std::getline(lines, line);)
      out.push_back(nlohmann::json::parse(line, nullptr, false));
    return out;
  }

  // The records of a kind whose member holds the value: ("signal", "name", "onShowHardLevel").
  std::vector<nlohmann::json> Where(const std::string& kind, const std::string& member,
                                    const nlohmann::json& value) {
    std::vector<nlohmann::json> out;
    for (const nlohmann::json& r : Records())
      if (r.value("k", "") == kind && r.contains(member) && r[member] == value) out.push_back(r);
    return out;
  }

  // The first object of the running game with this name, under a parent of that name when one
  // is given; active or not.
  engine::GameObject* Find(const std::string& name, const std::string& parent = "") {
    engine::Runtime* runtime = engine::Runtime::CurrentOrNull();
    if (!runtime) return nullptr;
    for (engine::GameObject* root : runtime->RootObjects())
      if (engine::GameObject* found = FindIn(*root, name, parent, parent.empty())) return found;
    return nullptr;
  }

 private:
  static engine::GameObject* FindIn(engine::GameObject& object, const std::string& name,
                                    const std::string& parent, bool underParent) {
    if (underParent && object.name() == name) return &object;
    for (engine::GameObject* child : object.children())
      if (engine::GameObject* found =
              FindIn(*child, name, parent, underParent || object.name() == parent))
        return found;
    return nullptr;
  }

  test_support::TempDir dir_{"pathlet-live-session"};
  std::ostringstream trace_;
  sim::TraceWriter writer_;
  std::optional<sim::ScriptRunner> runner_;
};

}  // namespace sim_test
