/*
 * Lets the player drag from a joint of pointLine and previews in drawingLine the linked neighbour
 * that best matches the pointer's direction. Press offers the distance of every joint, reads the
 * result from _shortestIndex and starts a two-point line there. While _isToStartDraw holds, each
 * Update may move the line's far end, and Release empties it. Joints are read afresh on each press
 * and draw step, so indexes are checked against the current count before use.
 */
#include "puzzle/InputSpline.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"

namespace Tavro::Pathlet {
namespace {

constexpr float RadToDeg = 57.29578f;

std::string FormatVector(engine::Vec3 v) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x),
                static_cast<double>(v.y), static_cast<double>(v.z));
  return buffer;
}

std::string FormatNumber(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buffer[32];
  // to_chars gives the shortest text that reads back as the same float and adds no terminator, so
  // the string is built from the pointer range.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// Too short to have a direction: the zero vector.
engine::Vec3 Normalized(engine::Vec3 v) {
  float length = v.Length();
  return length > 1e-5f ? v * (1 / length) : engine::Vec3{};
}

// The angle between two position vectors seen from the origin, degrees; 0 when either is
// (nearly) the origin.
float VectorAngle(engine::Vec3 from, engine::Vec3 to) {
  // One root over both squared lengths: for (1,0,0) and (1,1,0) it is sqrt(1 * 2), so the cosine
  // is 0.707 and the angle 45 degrees.
  float denominator = std::sqrt(engine::Vec3::Dot(from, from) * engine::Vec3::Dot(to, to));
  if (denominator < 1e-15f) return 0;
  // Rounding can push the quotient just past 1, where acos would return NaN.
  float cosine = std::clamp(engine::Vec3::Dot(from, to) / denominator, -1.f, 1.f);
  return std::acos(cosine) * RadToDeg;
}

}  // namespace

void InputSpline::Start() {
  ForgetNearest();
  if (const engine::SplineComputer* spline = splineComputer.get()) {
    std::vector<engine::Vec3> points = spline->GetPoints(true);
    for (size_t i = 0; i < points.size(); ++i)
      engine::Log::Info("Point Position " + std::to_string(i) + " : " + FormatVector(points[i]));
  }
}

// Press comes first, so drawing can begin in the press frame; when press and release share a
// frame, Release has the last word and nothing is drawn.
void InputSpline::Update() {
  if (engine::Input::GetMouseButtonDown(0)) Press();
  if (engine::Input::GetMouseButtonUp(0)) Release();
  if (_isToStartDraw && _shortestIndex != -1) DrawTowardsPointer();
}

std::vector<engine::Vec3> InputSpline::Joints() const {
  const engine::LineRenderer* line = pointLine.get();
  return line ? line->WorldPositions() : std::vector<engine::Vec3>{};
}

void InputSpline::Press() {
  std::optional<engine::Vec3> world = PointerOnDrawingPlane(zDepth, "InputSpline");
  if (!world) return;
  std::vector<engine::Vec3> joints = Joints();
  engine::Vec2 screen = engine::Input::mousePosition();
  engine::Log::Info("Mouse down: " + FormatVector(screen) + " worldPoint: " + FormatVector(*world) +
                    " lineCount: " + std::to_string(joints.size()));

  for (size_t i = 0; i < joints.size(); ++i)
    Offer(static_cast<int>(i), engine::Vec3::Distance(joints[i], *world));
  // No joint at all (or the kept one is gone from a shortened line): nothing to start from.
  if (_shortestIndex < 0 || static_cast<size_t>(_shortestIndex) >= joints.size()) return;

  engine::Vec3 nearest = joints[static_cast<size_t>(_shortestIndex)];
  if (engine::Transform* marker = sphere.get()) marker->SetPosition(nearest);
  engine::Log::Info("Shortest Near Point is: " + std::to_string(_shortestIndex) + " distance: " +
                    FormatNumber(_shortestDistance) + "Point Pos: " + FormatVector(nearest));
  _isToStartDraw = true;
  if (engine::LineRenderer* line = drawingLine.get()) {
    // Both points must exist from here on, because DrawTowardsPointer rewrites only point 1.
    line->SetPositionCount(2);
    line->SetPosition(0, nearest);
    line->SetPosition(1, nearest);  // a dot until a neighbour is chosen
  }
}

void InputSpline::Release() {
  _isToStartDraw = false;
  if (engine::LineRenderer* line = drawingLine.get()) line->SetPositionCount(0);
  ForgetNearest();
}

// Every early return leaves the line's end where the last successful step put it.
void InputSpline::DrawTowardsPointer() {
  std::vector<engine::Vec3> joints = Joints();
  size_t index = static_cast<size_t>(_shortestIndex);
  if (index >= joints.size()) return;
  std::optional<engine::Vec3> world = PointerOnDrawingPlane(zDepth, "InputSpline");
  if (!world) return;

  const ConnectedPoints* links =
      index < connectedPointsData.size() ? connectedPointsData[index].get() : nullptr;
  if (!links) return;

  engine::Vec3 from = joints[index];
  // With the pointer on the joint itself this is the zero vector, so all scores are 0 and the
  // first valid neighbour is chosen.
  engine::Vec3 towardsPointer = Normalized(*world - from);
  int chosen = -1;
  float bestScore = 0;
  for (int c : links->connectedPointArray) {
    if (c < 0 || static_cast<size_t>(c) >= joints.size()) {
      engine::Log::Error("InputSpline: point " + std::to_string(_shortestIndex) +
                         " lists neighbour " + std::to_string(c) +
                         ", which the line does not have");
      continue;
    }
    engine::Vec3 to = joints[static_cast<size_t>(c)];
    // The cosine between two unit directions, so a neighbour's distance does not count. With the
    // pointer direction at (0.6, 0.8), a neighbour straight up scores 0.8 and beats one to the
    // right at 0.6.
    float score = engine::Vec3::Dot(Normalized(to - from), towardsPointer);
    // Only the log uses the two angles; the choice rests on score alone.
    float angle = std::acos(std::clamp(score, -1.f, 1.f)) * RadToDeg;
    engine::Log::Info("DotProduct: " + FormatNumber(score) + " point: " + std::to_string(c) +
                      " angle: " + FormatNumber(angle) +
                      "vectorAngle: " + FormatNumber(VectorAngle(from, to)));
    // Testing for -1 lets the first valid neighbour in even with a negative score, which the
    // starting bestScore of 0 would otherwise shut out.
    if (chosen == -1 || score > bestScore) {  // the earlier one on ties
      chosen = c;
      bestScore = score;
    }
  }
  if (chosen == -1) return;
  engine::Log::Info("drawTowards " + std::to_string(chosen) +
                    " dots is:  " + FormatNumber(bestScore));
  if (engine::LineRenderer* line = drawingLine.get())
    line->SetPosition(1, joints[static_cast<size_t>(chosen)]);
}

}  // namespace Tavro::Pathlet
