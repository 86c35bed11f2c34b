/*
 * Runs the simulator inside the test process and turns its trace into JSON records that tests can
 * query. RunSim feeds a script through a string stream, captures both outputs and parses the trace
 * line by line, keeping its order. SimRun then filters those records by kind, and the free
 * functions at the end read the level part of one state record.
 */
#pragma once

#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "frontends/sim/SimMain.h"

namespace sim_test {

// Climbs from this header's compile-time path to the tests folder, so "triangle" gives
// tests/fixtures/levels/triangle.json. The source tree must still be there when the tests run.
inline std::string Fixture(std::string_view name) {
  return (std::filesystem::path(__FILE__).parent_path().parent_path() / "fixtures" / "levels" /
          (std::string(name) + ".json"))
      .string();
}

// One in-process run of pathlet-sim with the script on standard input.
struct SimRun {
  // Stays -1 until the simulator returns its exit status.
  int status = -1;
  std::string trace;  // the raw JSON lines
  std::string errors;
  std::vector<nlohmann::ordered_json> records;

  // Records of one kind, or signals of one name ("signal:onLevelFail").
  std::vector<nlohmann::ordered_json> Of(std::string_view what) const {
    std::vector<nlohmann::ordered_json> out;
    // Without a colon, find gives npos and substr takes the whole text as the kind.
    // "signal:onLevelFail" splits into kind "signal" and name "onLevelFail".
    const size_t colon = what.find(':');
    const std::string kind(what.substr(0, colon));
    for (const auto& r : records)
      if (r["k"] == kind &&
          (colon == std::string_view::npos || r["name"] == std::string(what.substr(colon + 1))))
        out.push_back(r);
    return out;
  }
  // The names of the signals in order, with the payload: "onPathCompleted(false)".
  std::vector<std::string> Signals() const {
    std::vector<std::string> out;
    for (const auto& r : Of("signal")) {
      std::string entry = r["name"].get<std::string>();
      if (r.contains("payload")) entry += r["payload"].get<bool>() ? "(true)" : "(false)";
      out.push_back(entry);
    }
    return out;
  }
  // Returns copies: keep an element by value, since a reference into the temporary vector would
  // dangle.
  std::vector<nlohmann::ordered_json> States() const { return Of("state"); }
};

// Appends "-" as the script argument, so args must not name a script: a second one is refused.
inline SimRun RunSim(const std::string& script, std::vector<std::string> args = {}) {
  args.push_back("-");
  std::istringstream in(script);
  std::ostringstream out, err;
  SimRun run;
  run.status = sim::RunSimulator(args, in, out, err);
  run.trace = out.str();
  run.errors = err.str();
  std::istringstream lines(run.trace);
  for (std::string line; std::getline(lines, line);) {
    // Parsing without exceptions yields a discarded value for a bad line; the test fails but goes
    // on, and the record keeps its place.
    nlohmann::ordered_json record = nlohmann::ordered_json::parse(line, nullptr, false);
    EXPECT_FALSE(record.is_discarded()) << "not JSON: " << line;
    run.records.push_back(std::move(record));
  }
  return run;
}

// Segment k of a state record: {"filled", "clip", "material"}.
inline const nlohmann::ordered_json& Segment(const nlohmann::ordered_json& state, size_t k) {
  // The reference points into state, which must outlive it; at() throws when k is past the last
  // segment.
  return state["level"]["segments"].at(k);
}

inline std::vector<std::string> Materials(const nlohmann::ordered_json& state) {
  std::vector<std::string> out;
  for (const auto& s : state["level"]["segments"]) out.push_back(s["material"]);
  return out;
}

inline std::vector<bool> FilledFlags(const nlohmann::ordered_json& state) {
  std::vector<bool> out;
  for (const auto& s : state["level"]["segments"]) out.push_back(s["filled"]);
  return out;
}

}  // namespace sim_test
