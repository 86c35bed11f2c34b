#include "layoutcheck/command/internal/LayoutCheckTool.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

#include "frontends/cli/Excerpt.h"
#include "layoutcheck/LayoutCheck.h"
#include "layoutcheck/command/internal/LayoutCheckOptions.h"

namespace layoutcheck {
namespace {

constexpr const char* Program = "pathlet-layout-check";

struct TraceLine {
  std::size_t number = 0;  // from 1, as an editor counts
  nlohmann::json record;   // discarded when the line is not JSON
};

// A trace is read whole before any of it is checked, so that an unreadable one ends the run
// before a fault line is printed. Blank lines are skipped.
std::optional<std::vector<TraceLine>> ReadTrace(const std::string& path, std::ostream& err) {
  std::error_code ec;
  std::ifstream in;
  if (!std::filesystem::is_directory(path, ec)) in.open(path);
  if (!in.is_open()) {
    err << Program << ": cannot read the trace '" << commandline::Excerpt(path) << "'\n";
    return std::nullopt;
  }
  std::vector<TraceLine> lines;
  std::string text;
  for (std::size_t number = 1; std::getline(in, text); ++number)
    if (text.find_first_not_of(" \t\r") != std::string::npos)
      lines.push_back({number, nlohmann::json::parse(text, nullptr, false)});
  if (in.bad()) {
    err << Program << ": cannot read the trace '" << commandline::Excerpt(path) << "'\n";
    return std::nullopt;
  }
  return lines;
}

bool IsLayout(const nlohmann::json& record) {
  return record.is_object() && record.value("k", nlohmann::json()) == "layout";
}

// "360x640@3", from the record's screen as far as it can be read.
std::string SizeOf(const nlohmann::json& record) {
  const nlohmann::json screen = record.value("screen", nlohmann::json());
  const auto number = [&](const char* key) {
    const nlohmann::json value =
        screen.is_object() ? screen.value(key, nlohmann::json()) : nlohmann::json();
    if (!value.is_number()) return std::string("?");
    char text[32];
    std::snprintf(text, sizeof text, "%g", value.get<double>());
    return std::string(text);
  };
  return number("w") + "x" + number("h") + "@" + number("density");
}

// Prints the faults of one trace's layout records; returns how many there were.
std::size_t CheckTrace(const std::string& path, const std::vector<TraceLine>& lines,
                       const LayoutCheckOptions& options, std::ostream& out) {
  // The trace's name and the options are outside text, quoted in every fault line.
  const std::string stem = commandline::Excerpt(std::filesystem::path(path).stem().string());
  std::size_t layouts = 0;
  for (const TraceLine& line : lines) layouts += IsLayout(line.record) ? 1 : 0;
  LayoutCase where{options.screen.empty() ? stem : commandline::Excerpt(options.screen),
                   options.size, options.theme.empty() ? "-" : commandline::Excerpt(options.theme)};
  std::vector<LayoutFault> faults;
  for (const TraceLine& line : lines) {
    if (options.screen.empty() && layouts > 1)
      where.screen = stem + ":" + std::to_string(line.number);
    if (line.record.is_discarded()) {
      faults.push_back({where.screen, options.size.empty() ? "?" : options.size, where.theme,
                        "record", "record",
                        "line " + std::to_string(line.number) + " is not JSON"});
      continue;
    }
    if (!IsLayout(line.record)) continue;
    LayoutCase here = where;
    if (options.size.empty()) here.size = SizeOf(line.record);
    for (LayoutFault& fault : CheckLayout(line.record, here)) faults.push_back(std::move(fault));
  }
  // A trace with nothing to check must not pass as a clean screen.
  if (layouts == 0)
    faults.push_back({where.screen, options.size.empty() ? "?" : options.size, where.theme,
                      "record", "record", "the trace holds no layout record"});
  for (const LayoutFault& fault : faults) out << fault.Line() << "\n";
  return faults.size();
}

}  // namespace

int RunLayoutCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string problem;
  const std::optional<LayoutCheckOptions> options = LayoutCheckOptions::Parse(args, problem);
  if (!options) {
    err << Program << ": " << problem << "\n";
    return 2;
  }
  if (options->help) {
    out << LayoutCheckOptions::Usage();
    return 0;
  }
  std::vector<std::vector<TraceLine>> traces;
  for (const std::string& path : options->traces) {
    std::optional<std::vector<TraceLine>> lines = ReadTrace(path, err);
    if (!lines) return 2;
    traces.push_back(std::move(*lines));
  }
  std::size_t faults = 0;
  for (std::size_t i = 0; i < traces.size(); ++i)
    faults += CheckTrace(options->traces[i], traces[i], *options, out);
  return faults == 0 ? 0 : 1;
}

}  // namespace layoutcheck
