#include "scenes/LevelTemplate.h"

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/Math.h"
#include "platform/core/Runtime.h"
#include "platform/render/MeshRenderer.h"
#include "platform/spline/SplineComputer.h"
#include "platform/spline/SplineProjector.h"
#include "platform/spline/SplineRenderer.h"
#include "platform/spline/TubeGenerator.h"
#include "puzzle/HintManager.h"
#include "puzzle/LevelManager.h"
#include "puzzle/NodeData.h"
#include "puzzle/PathDrawing.h"
#include "puzzle/SplineControllerHandler.h"

namespace scenes {
namespace {

using Json = nlohmann::json;
using Tavro::Pathlet::ClipType;

// ---- reading -----------------------------------------------------------------------------

struct SegmentPlan {
  int from = 0, to = 0;
  std::vector<engine::Vec3> via;
  bool enterFromStart = true, enterFromEnd = true;
};

struct SolutionStep {
  int segment = 0;
  bool fromEnd = false;  // entered at the segment's "to" end
};

struct LevelPlan {
  std::vector<engine::Vec3> junctions;
  std::vector<SegmentPlan> segments;
  std::vector<SolutionStep> solution;
  float closeDistanceThreshold = 0.5f;
};

// Collects the first problem found; every check after it is skipped. Names of the parts are
// callables, composed only for a problem: a good file makes no message text at all.
class Reader {
 public:
  std::optional<std::string> problem;

  bool Fail(std::string text) {
    if (!problem) problem = std::move(text);
    return false;
  }

  // A number that a float can hold: values beyond its range would arrive as infinities.
  template <class Name>
  bool Finite(const Json& value, const Name& what, float& out) {
    if (!value.is_number()) return Fail(what() + " is not a number");
    out = static_cast<float>(value.get<double>());
    if (!std::isfinite(out)) return Fail(what() + " is not a finite number");
    return true;
  }

  template <class Name>
  bool Point(const Json& value, const Name& what, engine::Vec3& out) {
    if (!value.is_array() || value.size() != 2) return Fail(what() + " is not a point [x, y]");
    float x = 0, y = 0;
    auto xName = [&] { return what() + " x"; };
    auto yName = [&] { return what() + " y"; };
    if (!Finite(value[0], xName, x) || !Finite(value[1], yName, y)) return false;
    out = {x, y, 0};
    return true;
  }

  template <class Name>
  bool Index(const Json& value, const Name& what, std::size_t count, int& out) {
    if (!value.is_number_integer()) return Fail(what() + " is not an index");
    // Compared before narrowing, so a huge index cannot wrap into range.
    if (value.is_number_unsigned()
            ? value.get<std::uint64_t>() >= count
            : value.get<std::int64_t>() < 0 ||
                  static_cast<std::uint64_t>(value.get<std::int64_t>()) >= count)
      return Fail(what() + " " + value.dump() + " is out of range (" + std::to_string(count) +
                  " available)");
    out = static_cast<int>(value.get<std::int64_t>());
    return true;
  }

  template <class Name>
  const Json* Required(const Json& object, const char* member, const Name& where) {
    auto found = object.find(member);
    if (found == object.end()) {
      Fail(where() + "member '" + member + "' is missing");
      return nullptr;
    }
    return &*found;
  }
};

bool ReadSegment(Reader& r, const Json& value, std::size_t i, std::size_t junctionCount,
                 SegmentPlan& out) {
  auto name = [i] { return "segment " + std::to_string(i); };
  if (!value.is_object()) return r.Fail(name() + " is not an object");
  auto where = [&] { return name() + ": "; };
  const Json* from = r.Required(value, "from", where);
  const Json* to = from ? r.Required(value, "to", where) : nullptr;
  auto fromName = [&] { return name() + " from"; };
  auto toName = [&] { return name() + " to"; };
  if (!to || !r.Index(*from, fromName, junctionCount, out.from) ||
      !r.Index(*to, toName, junctionCount, out.to))
    return false;
  if (out.from == out.to)
    return r.Fail(name() + " has the same junction " + std::to_string(out.from) + " at both ends");

  if (auto via = value.find("via"); via != value.end()) {
    if (!via->is_array()) return r.Fail(name() + " via is not a list of points");
    if (via->size() > MaxViaPoints)
      return r.Fail(name() + " has " + std::to_string(via->size()) + " via points (at most " +
                    std::to_string(MaxViaPoints) + ")");
    out.via.resize(via->size());
    for (std::size_t k = 0; k < via->size(); ++k)
      if (!r.Point((*via)[k], [&] { return name() + " via point " + std::to_string(k); },
                   out.via[k]))
        return false;
  }

  if (auto enter = value.find("enter"); enter != value.end()) {
    static const std::string none;
    const std::string& kind = enter->is_string() ? enter->get_ref<const std::string&>() : none;
    if (kind == "none") return r.Fail(name() + " has no enterable end");
    if (kind != "both" && kind != "from" && kind != "to")
      return r.Fail(name() + " enter is not \"both\", \"from\" or \"to\"");
    out.enterFromStart = kind != "to";
    out.enterFromEnd = kind != "from";
  }
  return true;
}

bool ReadStep(Reader& r, const Json& value, std::size_t i, const std::vector<SegmentPlan>& segments,
              SolutionStep& out) {
  auto name = [i] { return "solution step " + std::to_string(i); };
  if (!value.is_array() || value.size() != 2 || !value[1].is_string())
    return r.Fail(name() + " is not [segment, \"from\" or \"to\"]");
  auto segmentName = [&] { return name() + " segment"; };
  if (!r.Index(value[0], segmentName, segments.size(), out.segment)) return false;
  const std::string& end = value[1].get_ref<const std::string&>();
  if (end != "from" && end != "to") return r.Fail(name() + " end is not \"from\" or \"to\"");
  out.fromEnd = end == "to";
  const SegmentPlan& segment = segments[static_cast<std::size_t>(out.segment)];
  if (out.fromEnd ? !segment.enterFromEnd : !segment.enterFromStart)
    return r.Fail(name() + " enters segment " + std::to_string(out.segment) + " from its \"" + end +
                  "\" end, which has no node record");
  return true;
}

std::optional<LevelPlan> ReadLevel(std::string_view text, std::string& problem) {
  Reader r;
  Json doc;
  try {
    doc = Json::parse(text);
  } catch (const Json::parse_error& e) {
    // The library reports syntax errors by throwing; the position helps the author.
    problem = "not valid JSON (at byte " + std::to_string(e.byte) + ")";
    return std::nullopt;
  }
  if (!doc.is_object()) {
    problem = "the top level is not an object";
    return std::nullopt;
  }

  LevelPlan level;
  auto top = [] { return std::string(); };
  const Json* junctions = r.Required(doc, "junctions", top);
  const Json* segments = junctions ? r.Required(doc, "segments", top) : nullptr;
  const Json* solution = segments ? r.Required(doc, "solution", top) : nullptr;
  if (solution) {
    if (!junctions->is_array())
      r.Fail("junctions is not a list");
    else if (!segments->is_array())
      r.Fail("segments is not a list");
    else if (!solution->is_array())
      r.Fail("solution is not a list");
    else if (junctions->size() > MaxJunctions)
      r.Fail(std::to_string(junctions->size()) + " junctions (at most " +
             std::to_string(MaxJunctions) + ")");
    else if (segments->size() > MaxSegments)
      r.Fail(std::to_string(segments->size()) + " segments (at most " +
             std::to_string(MaxSegments) + ")");
  }
  if (auto title = doc.find("title"); !r.problem && title != doc.end() && !title->is_string())
    r.Fail("title is not text");
  if (auto threshold = doc.find("closeDistanceThreshold"); !r.problem && threshold != doc.end()) {
    auto name = [] { return std::string("closeDistanceThreshold"); };
    r.Finite(*threshold, name, level.closeDistanceThreshold);
  }

  if (!r.problem) {
    level.junctions.resize(junctions->size());
    for (std::size_t i = 0; i < junctions->size() && !r.problem; ++i)
      r.Point((*junctions)[i], [i] { return "junction " + std::to_string(i); }, level.junctions[i]);
  }
  if (!r.problem) {
    level.segments.resize(segments->size());
    for (std::size_t i = 0; i < segments->size() && !r.problem; ++i)
      ReadSegment(r, (*segments)[i], i, level.junctions.size(), level.segments[i]);
  }
  if (!r.problem) {
    level.solution.resize(solution->size());
    for (std::size_t i = 0; i < solution->size() && !r.problem; ++i)
      ReadStep(r, (*solution)[i], i, level.segments, level.solution[i]);
  }
  if (r.problem) {
    problem = *r.problem;
    return std::nullopt;
  }
  return level;
}

// ---- building ----------------------------------------------------------------------------

struct SegmentParts {
  Tavro::Pathlet::NodeData* fromStart = nullptr;  // the ClipFrom record, if enterable there
  Tavro::Pathlet::NodeData* fromEnd = nullptr;    // the ClipTo record
};

Tavro::Pathlet::NodeData& AddNode(engine::Runtime& runtime, engine::GameObject& root,
                                  std::string name, engine::Vec3 at, ClipType clipType,
                                  engine::GameObject& farJunction, engine::SplineComputer& spline,
                                  Tavro::Pathlet::PathDrawing& display) {
  engine::GameObject& object = runtime.CreateObject(std::move(name), &root);
  object.transform().SetLocalPosition(at);
  auto& node = object.AddComponent<Tavro::Pathlet::NodeData>();
  node.clipType = clipType;
  node.connectedNode = &farJunction.transform();
  node.splineComputer = &spline;
  node.pathDrawer = &display;
  return node;
}

engine::GameObject* Build(engine::Runtime& runtime, const LevelPlan& level,
                          engine::GameObject* parent, const LevelLook& look) {
  using namespace Tavro::Pathlet;
  engine::GameObject& root = runtime.CreateObject(LevelRootName, parent);

  std::vector<engine::GameObject*> junctions;
  junctions.reserve(level.junctions.size());
  for (std::size_t j = 0; j < level.junctions.size(); ++j) {
    engine::GameObject& junction = runtime.CreateObject("Junction " + std::to_string(j), &root);
    junction.transform().SetLocalPosition(level.junctions[j]);
    junctions.push_back(&junction);
  }

  std::vector<engine::SplineComputer*> splines;
  std::vector<PathDrawing*> displays;
  for (std::size_t i = 0; i < level.segments.size(); ++i) {
    const SegmentPlan& plan = level.segments[i];
    engine::GameObject& segment = runtime.CreateObject("Segment " + std::to_string(i), &root);
    std::vector<engine::Vec3> points;
    points.reserve(plan.via.size() + 2);
    points.push_back(level.junctions[static_cast<std::size_t>(plan.from)]);
    points.insert(points.end(), plan.via.begin(), plan.via.end());
    points.push_back(level.junctions[static_cast<std::size_t>(plan.to)]);
    auto& spline = segment.AddComponent<engine::SplineComputer>();
    spline.SetPoints(std::move(points));
    auto& line = segment.AddComponent<engine::SplineRenderer>();
    line.spline = &spline;
    line.width = look.lineWidth;
    line.capSegments = look.lineCapSegments;
    line.material = look.lineMaterial;

    engine::GameObject& fill = runtime.CreateObject("Fill", &segment);
    auto& tube = fill.AddComponent<engine::TubeGenerator>();
    tube.spline = &spline;
    tube.radius = look.tubeRadius;
    tube.SetClipRange(0, 0);  // authored empty; nothing empties the tubes when a level shows
    auto& renderer = fill.AddComponent<engine::MeshRenderer>(look.drawingMaterial);
    renderer.sortingOrder = 1;  // over the background line
    auto& display = fill.AddComponent<PathDrawing>();
    display.meshRenderer = &renderer;
    display.basicMaterial = look.drawingMaterial;
    display.failMaterial = look.failMaterial;
    display.filledMaterial = look.completedMaterial;
    display.recoveryTime = look.segmentRecoveryTime;
    splines.push_back(&spline);
    displays.push_back(&display);
  }

  // Records in segment order, the ClipFrom record before the ClipTo record of a segment.
  std::vector<engine::Ref<NodeData>> records;
  std::vector<SegmentParts> parts(level.segments.size());
  for (std::size_t i = 0; i < level.segments.size(); ++i) {
    const SegmentPlan& plan = level.segments[i];
    const auto from = static_cast<std::size_t>(plan.from), to = static_cast<std::size_t>(plan.to);
    const std::string name = "Node " + std::to_string(i);
    if (plan.enterFromStart) {
      parts[i].fromStart = &AddNode(runtime, root, name + " from", level.junctions[from],
                                    ClipType::ClipFrom, *junctions[to], *splines[i], *displays[i]);
      records.emplace_back(parts[i].fromStart);
    }
    if (plan.enterFromEnd) {
      parts[i].fromEnd = &AddNode(runtime, root, name + " to", level.junctions[to],
                                  ClipType::ClipTo, *junctions[from], *splines[i], *displays[i]);
      records.emplace_back(parts[i].fromEnd);
    }
  }

  engine::GameObject& marker = runtime.CreateObject(MarkerName, &root);
  marker.transform().SetLocalScale(engine::Vec3::One() * look.markerDiameter);
  marker.AddComponent<engine::MeshRenderer>(look.markerMaterial).sortingOrder = 2;

  // The referee and the hint player wake before the tracer, so in the frame of a press the
  // hint has wiped its demonstration before the stroke fills anything.
  auto& referee = runtime.CreateObject(LevelManagerName, &root).AddComponent<LevelManager>();
  referee.pathDrawings.assign(displays.begin(), displays.end());

  auto& hint = runtime.CreateObject(HintManagerName, &root).AddComponent<HintManager>();
  for (const SolutionStep& step : level.solution) {
    const SegmentParts& p = parts[static_cast<std::size_t>(step.segment)];
    hint.nodesArray.emplace_back(step.fromEnd ? p.fromEnd : p.fromStart);
  }

  engine::GameObject& tracerObject = runtime.CreateObject(TracerName, &root);
  auto& projector = tracerObject.AddComponent<engine::SplineProjector>();
  projector.projectTarget = &marker.transform();
  auto& tracer = tracerObject.AddComponent<SplineControllerHandler>();
  tracer.cameraZDepth = look.cameraZDepth;
  tracer.closeDistanceThreshold = level.closeDistanceThreshold;
  tracer.nodeDataArray = std::move(records);
  tracer.sphere = &marker.transform();
  tracer.splineProjector = &projector;
  tracer.recoveryTime = look.recoveryTime;

  return &root;
}

// The look of the runtime that registered the level templates. The loader owns it, so it goes
// with its runtime; a later runtime finds this expired.
struct Registration {
  const engine::Runtime* runtime = nullptr;
  LevelLook look;
};

std::weak_ptr<Registration>& Registered() {
  static std::weak_ptr<Registration> registration;
  return registration;
}

}  // namespace

void RegisterLevelTemplates(engine::Runtime& runtime, LevelLook look) {
  engine::MainThread::Check("RegisterLevelTemplates");
  auto registration = std::make_shared<Registration>(Registration{&runtime, std::move(look)});
  Registered() = registration;
  runtime.resources().RegisterLoader(
      std::string(LevelTemplatePrefix),
      [registration](engine::Runtime& rt, std::string_view path, engine::GameObject* parent) {
        const std::string file = std::string(path) + ".json";
        std::optional<std::string> text = rt.resources().ReadText(file);
        if (!text) {
          engine::Log::Error("Level '" + file + "' couldn't be loaded: no such file in the " +
                             "resources folder");
          return static_cast<engine::GameObject*>(nullptr);
        }
        return BuildLevelFromText(rt, *text, file, parent, registration->look);
      });
}

engine::GameObject* BuildLevelFromText(engine::Runtime& runtime, std::string_view text,
                                       std::string_view sourceName, engine::GameObject* parent) {
  std::shared_ptr<Registration> registration = Registered().lock();
  if (!registration || registration->runtime != &runtime) {
    engine::Log::Error("Level '" + std::string(sourceName) +
                       "' couldn't be built: no level look is registered");
    return nullptr;
  }
  return BuildLevelFromText(runtime, text, sourceName, parent, registration->look);
}

engine::GameObject* BuildLevelFromText(engine::Runtime& runtime, std::string_view text,
                                       std::string_view sourceName, engine::GameObject* parent,
                                       const LevelLook& look) {
  engine::MainThread::Check("BuildLevelFromText");
  std::string problem;
  std::optional<LevelPlan> level = ReadLevel(text, problem);
  if (!level) {
    engine::Log::Error("Level '" + std::string(sourceName) + "' refused: " + problem);
    return nullptr;
  }
  // The level's components wake together once every reference between them is set.
  engine::Runtime::BuildScope build(runtime);
  return Build(runtime, *level, parent, look);
}

}  // namespace scenes
