#include "levels/LevelDrawing.h"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

namespace content {
namespace {

using Json = nlohmann::json;

bool ReadPoint(const Json& value, LevelDrawing::Point& point) {
  if (!value.is_array() || value.size() < 2 || !value[0].is_number() || !value[1].is_number())
    return false;
  point.x = value[0].get<double>();
  point.y = value[1].get<double>();
  return std::isfinite(point.x) && std::isfinite(point.y);
}

bool ReadIndex(const Json& value, size_t count, int& index) {
  if (!value.is_number_integer()) return false;
  const auto v = value.get<long long>();
  if (v < 0 || static_cast<size_t>(v) >= count) return false;
  index = static_cast<int>(v);
  return true;
}

}  // namespace

std::optional<LevelDrawing> LevelDrawing::Parse(std::string_view text, std::string& error) {
  const Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  LevelDrawing drawing;
  if (root.contains("title") && root["title"].is_string()) drawing.title = root["title"];

  const Json& junctions = root.value("junctions", Json());
  const Json& segments = root.value("segments", Json());
  const Json& solution = root.value("solution", Json());
  if (!junctions.is_array() || !segments.is_array() || !solution.is_array()) {
    error = "junctions, segments and solution must be arrays";
    return std::nullopt;
  }
  for (const Json& j : junctions) {
    Point p;
    if (!ReadPoint(j, p)) {
      error = "a junction is not a point [x, y]";
      return std::nullopt;
    }
    drawing.junctions.push_back(p);
  }
  for (const Json& s : segments) {
    Segment segment;
    if (!s.is_object() || !s.contains("from") || !s.contains("to") ||
        !ReadIndex(s["from"], drawing.junctions.size(), segment.from) ||
        !ReadIndex(s["to"], drawing.junctions.size(), segment.to)) {
      error = "segment " + std::to_string(drawing.segments.size()) + " has no valid ends";
      return std::nullopt;
    }
    if (s.contains("via")) {
      if (!s["via"].is_array()) {
        error = "segment " + std::to_string(drawing.segments.size()) + ": via is not a list";
        return std::nullopt;
      }
      for (const Json& v : s["via"]) {
        Point p;
        if (!ReadPoint(v, p)) {
          error = "segment " + std::to_string(drawing.segments.size()) + ": a via point is bad";
          return std::nullopt;
        }
        segment.via.push_back(p);
      }
    }
    const std::string enter = s.contains("enter") && s["enter"].is_string() ? s["enter"] : "both";
    segment.enterFromStart = enter != "to";
    segment.enterFromEnd = enter != "from";
    drawing.segments.push_back(std::move(segment));
  }
  for (const Json& step : solution) {
    Step st;
    if (!step.is_array() || step.size() != 2 ||
        !ReadIndex(step[0], drawing.segments.size(), st.segment) || !step[1].is_string() ||
        (step[1] != "from" && step[1] != "to")) {
      error = "solution step " + std::to_string(drawing.solution.size()) + " is not [segment, end]";
      return std::nullopt;
    }
    st.fromStart = step[1] == "from";
    drawing.solution.push_back(st);
  }

  for (const Segment& segment : drawing.segments) {
    std::vector<engine::Vec3> points;
    auto add = [&](Point p) {
      points.emplace_back(static_cast<float>(p.x), static_cast<float>(p.y), 0.0f);
    };
    add(drawing.junctions[static_cast<size_t>(segment.from)]);
    for (Point p : segment.via) add(p);
    add(drawing.junctions[static_cast<size_t>(segment.to)]);
    drawing.splines.emplace_back(std::move(points));
  }
  return drawing;
}

int LevelDrawing::StepStart(const Step& step) const {
  const Segment& s = segments[static_cast<size_t>(step.segment)];
  return step.fromStart ? s.from : s.to;
}

int LevelDrawing::StepEnd(const Step& step) const {
  const Segment& s = segments[static_cast<size_t>(step.segment)];
  return step.fromStart ? s.to : s.from;
}

}  // namespace content
