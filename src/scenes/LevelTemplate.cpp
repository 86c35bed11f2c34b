/*
 * Turns the text of a level file into a tree of scene objects under one root: junctions, dressed
 * segments, entry nodes, the marker, the referee, the hint player and the tracer. A template load
 * goes through the registered loader, which reads the JSON text and hands it to
 * BuildLevelFromText; that parses it with ReadLevelFile and passes the records to Build. Build
 * works in order of dependency: the nodes need the splines and displays, and the hint needs the
 * nodes. The look comes from the caller or from the Registration that RegisterLevelTemplates
 * leaves behind.
 */
#include "scenes/LevelTemplate.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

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
#include "puzzle/ShakeObjectBehaviour.h"
#include "puzzle/SplineControllerHandler.h"
#include "scenes/LevelFile.h"

namespace scenes {
namespace {

using Tavro::Pathlet::ClipType;

// The file's coordinates are bounded by MaxCoordinate, so narrowing them to float cannot overflow.
engine::Vec3 At(LevelFile::Point p) {
  return {static_cast<float>(p.x), static_cast<float>(p.y), 0};
}

// Lets Build find a node from a segment number and an end, as a solution step names it. A pointer
// stays null when the segment can't be entered at that end.
struct SegmentParts {
  Tavro::Pathlet::NodeData* fromStart = nullptr;  // the ClipFrom record, if enterable there
  Tavro::Pathlet::NodeData* fromEnd = nullptr;    // the ClipTo record
};

// The node stands at its own end of the segment but is connected to the opposite one: for a
// segment from junction 2 to junction 5, the ClipFrom node stands at 2 and points at 5. Both nodes
// of a segment share its spline and display.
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

// What later steps of Build need from a segment: the nodes take both pointers, the referee only
// the display.
struct SegmentObjects {
  engine::SplineComputer* spline = nullptr;
  Tavro::Pathlet::PathDrawing* display = nullptr;
};

// Segment i: its curve through the points with the background line, and the fill tube that a
// stroke fills, with the segment display over it.
SegmentObjects AddSegment(engine::Runtime& runtime, engine::GameObject& root, std::size_t i,
                          std::vector<engine::Vec3> points, const LevelLook& look) {
  engine::GameObject& segment = runtime.CreateObject("Segment " + std::to_string(i), &root);
  const DressedCurve curve = DressCurve(runtime, segment, std::move(points), look);
  // The display goes on the "Fill" child, next to the tube and the renderer it is given, not on
  // the segment object that carries the background line.
  auto& display = curve.fill->gameObject().AddComponent<Tavro::Pathlet::PathDrawing>();
  display.meshRenderer = curve.fill;
  display.basicMaterial = look.drawingMaterial;
  display.failMaterial = look.failMaterial;
  display.filledMaterial = look.completedMaterial;
  display.recoveryTime = look.segmentRecoveryTime;
  return {curve.spline, &display};
}

// Junction and segment indexes are used here without a check, so the level must come from
// ReadLevelFile. Call this inside a BuildScope, since components are added well before their
// references are set.
engine::GameObject* Build(engine::Runtime& runtime, const LevelFile& level,
                          engine::GameObject* parent, const LevelLook& look) {
  using namespace Tavro::Pathlet;
  engine::GameObject& root = runtime.CreateObject(LevelRootName, parent);
  if (look.shakeOnFail) root.AddComponent<ShakeObjectBehaviour>();

  // Converted once and used for both junctions and nodes, so a node has exactly the local position
  // of the junction it belongs to.
  std::vector<engine::Vec3> positions;
  positions.reserve(level.junctions.size());
  for (LevelFile::Point p : level.junctions) positions.push_back(At(p));
  std::vector<engine::GameObject*> junctions;
  junctions.reserve(level.junctions.size());
  for (std::size_t j = 0; j < level.junctions.size(); ++j) {
    engine::GameObject& junction = runtime.CreateObject("Junction " + std::to_string(j), &root);
    junction.transform().SetLocalPosition(positions[j]);
    junctions.push_back(&junction);
  }

  // Entry i of both lists belongs to segment i; the node loop below looks them up by that index.
  std::vector<engine::SplineComputer*> splines;
  std::vector<PathDrawing*> displays;
  for (std::size_t i = 0; i < level.segments.size(); ++i) {
    const LevelFile::Segment& plan = level.segments[i];
    std::vector<engine::Vec3> points;
    // Two more than the via points, for the junctions at either end: 3 via points make a curve of
    // 5 points.
    points.reserve(plan.via.size() + 2);
    for (LevelFile::Point p : level.CurvePoints(plan)) points.push_back(At(p));
    const SegmentObjects made = AddSegment(runtime, root, i, std::move(points), look);
    splines.push_back(made.spline);
    displays.push_back(made.display);
  }

  // Records in segment order, the ClipFrom record before the ClipTo record of a segment.
  std::vector<engine::Ref<NodeData>> records;
  // One entry for every segment, even with an end that has no node, so that a step's segment
  // number can index it directly.
  std::vector<SegmentParts> parts(level.segments.size());
  // If segment 0 can be entered at both ends and segment 1 only at its end, the records are "Node
  // 0 from", "Node 0 to", "Node 1 to".
  for (std::size_t i = 0; i < level.segments.size(); ++i) {
    const LevelFile::Segment& plan = level.segments[i];
    const auto from = static_cast<std::size_t>(plan.from), to = static_cast<std::size_t>(plan.to);
    const std::string name = "Node " + std::to_string(i);
    if (plan.enterFromStart) {
      parts[i].fromStart = &AddNode(runtime, root, name + " from", positions[from],
                                    ClipType::ClipFrom, *junctions[to], *splines[i], *displays[i]);
      records.emplace_back(parts[i].fromStart);
    }
    if (plan.enterFromEnd) {
      parts[i].fromEnd = &AddNode(runtime, root, name + " to", positions[to], ClipType::ClipTo,
                                  *junctions[from], *splines[i], *displays[i]);
      records.emplace_back(parts[i].fromEnd);
    }
  }

  engine::GameObject& marker = runtime.CreateObject(MarkerName, &root);
  marker.transform().SetLocalScale(engine::Vec3::One() * look.markerDiameter);
  // Above the fills, which have sorting order 1.
  marker.AddComponent<engine::MeshRenderer>(look.markerMaterial).sortingOrder = 2;

  // The referee and the hint player wake before the tracer, so in the frame of a press the
  // hint has wiped its demonstration before the stroke fills anything.
  auto& referee = runtime.CreateObject(LevelManagerName, &root).AddComponent<LevelManager>();
  // In segment order, as the displays were collected.
  referee.pathDrawings.assign(displays.begin(), displays.end());

  auto& hint = runtime.CreateObject(HintManagerName, &root).AddComponent<HintManager>();
  // A step becomes the node where its segment is entered: segment 3 with fromStart false gives the
  // ClipTo node of segment 3. ReadLevelFile accepts only steps that enter at an enterable end, so
  // the chosen pointer is not null.
  for (const LevelFile::Step& step : level.solution) {
    const SegmentParts& p = parts[static_cast<std::size_t>(step.segment)];
    hint.nodesArray.emplace_back(step.fromStart ? p.fromStart : p.fromEnd);
  }

  // Has to stay after the referee and the hint player, because the waking order described above
  // depends on it.
  engine::GameObject& tracerObject = runtime.CreateObject(TracerName, &root);
  auto& projector = tracerObject.AddComponent<engine::SplineProjector>();
  // The projector and the tracer must be given the same marker transform; the tracer gets it as
  // its sphere.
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
  // Only compared with the address of the runtime asking for a level, never followed here.
  const engine::Runtime* runtime = nullptr;
  LevelLook look;
};

// Before the first registration the pointer is empty, and locking it gives null just as it does
// after the registration has expired.
std::weak_ptr<Registration>& Registered() {
  static std::weak_ptr<Registration> registration;
  return registration;
}

}  // namespace

// The background line and the fill tube follow the same spline, so the points are set once and the
// two can't drift apart.
DressedCurve DressCurve(engine::Runtime& runtime, engine::GameObject& object,
                        std::vector<engine::Vec3> points, const LevelLook& look) {
  DressedCurve curve;
  curve.spline = &object.AddComponent<engine::SplineComputer>();
  curve.spline->SetPoints(std::move(points));
  auto& line = object.AddComponent<engine::SplineRenderer>();
  line.spline = curve.spline;
  line.width = look.lineWidth;
  line.capSegments = look.lineCapSegments;
  line.material = look.lineMaterial;

  engine::GameObject& fill = runtime.CreateObject("Fill", &object);
  curve.tube = &fill.AddComponent<engine::TubeGenerator>();
  curve.tube->spline = curve.spline;
  curve.tube->radius = look.tubeRadius;
  curve.tube->SetClipRange(0, 0);  // authored empty; nothing empties the tubes when a level shows
  curve.fill = &fill.AddComponent<engine::MeshRenderer>(look.drawingMaterial);
  curve.fill->sortingOrder = 1;  // over the background line
  return curve;
}

void RegisterLevelTemplates(engine::Runtime& runtime, LevelLook look) {
  engine::MainThread::Check("RegisterLevelTemplates");
  auto registration = std::make_shared<Registration>(Registration{&runtime, std::move(look)});
  // This is a weak copy. The loader's capture below keeps the registration alive after this
  // function returns; without it the look would be gone at once.
  Registered() = registration;
  runtime.resources().RegisterLoader(
      std::string(LevelTemplatePrefix),
      [registration](engine::Runtime& rt, std::string_view path, engine::GameObject* parent) {
        // "Levels/12" becomes "Levels/12.json", which is both the file read and the name shown in
        // error lines.
        const std::string file = std::string(path) + ".json";
        std::optional<std::string> text = rt.resources().ReadText(file, MaxLevelFileBytes);
        if (!text) {
          engine::Log::Error("Level '" + file + "' couldn't be loaded: no such file in the " +
                             "resources folder");
          // The cast gives both returns of the lambda the same type; a bare nullptr would make the
          // deduced return types clash.
          return static_cast<engine::GameObject*>(nullptr);
        }
        // Passes the captured look directly, so this path doesn't depend on the lookup in
        // Registered().
        return BuildLevelFromText(rt, *text, file, parent, registration->look);
      });
}

engine::GameObject* BuildLevelFromText(engine::Runtime& runtime, std::string_view text,
                                       std::string_view sourceName, engine::GameObject* parent) {
  // The lock shares ownership for the whole call, so the look passed on by reference below
  // outlives the build even if another registration replaces this one.
  std::shared_ptr<Registration> registration = Registered().lock();
  // A registration made for another runtime counts as none, so its look is never applied here.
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
  std::string error;
  std::optional<LevelFile> level = ReadLevelFile(text, sourceName, error);
  // ReadLevelFile has already put the source name and the problem into the error, so it is logged
  // as it stands.
  if (!level) {
    engine::Log::Error(error);
    return nullptr;
  }
  // The level's components wake together once every reference between them is set.
  engine::Runtime::BuildScope build(runtime);
  // The scope closes only after Build has returned the root, when all the references are in place.
  return Build(runtime, *level, parent, look);
}

}  // namespace scenes
