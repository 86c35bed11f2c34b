#include "scenes/internal/PrototypeScene.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/spline/SplineComputer.h"
#include "platform/spline/SplineRenderer.h"
#include "puzzle/ClipType.h"
#include "puzzle/ConnectedPoints.h"
#include "puzzle/InputSpline.h"
#include "puzzle/NodeData.h"
#include "puzzle/SplineDraw.h"
#include "puzzle/SplineInput.h"

namespace scenes {
namespace {

using Tavro::Pathlet::ClipType;
using Tavro::Pathlet::ConnectedPoints;
using Tavro::Pathlet::InputSpline;
using Tavro::Pathlet::NodeData;
using Tavro::Pathlet::SplineDraw;
using Tavro::Pathlet::SplineInput;

// The camera sits 10 in front of the drawing plane; both tracers convert the pointer at that
// distance so it lands on the plane.
constexpr float CameraDistance = 10;

// A house: square walls, a roof peak, and a beam across under the roof (joints 2 and 4).
const std::vector<engine::Vec3> kJoints = {
    {-3, -4, 0}, {3, -4, 0}, {3, 1, 0}, {0, 4, 0}, {-3, 1, 0}};
const std::vector<std::vector<int>> kNeighbours = {{1, 4}, {0, 2}, {1, 3, 4}, {2, 4}, {3, 0, 2}};

// A closed ring of `radius` around the marker's own origin, so it moves with the marker.
std::vector<engine::Vec3> Ring(float radius, int segments) {
  std::vector<engine::Vec3> ring;
  for (int i = 0; i <= segments; ++i) {
    double a = 2 * std::numbers::pi * i / segments;
    ring.push_back(
        {radius * static_cast<float>(std::cos(a)), radius * static_cast<float>(std::sin(a)), 0});
  }
  return ring;
}

}  // namespace

void BuildPrototypeScene(engine::Runtime& runtime) {
  engine::Runtime::BuildScope build(runtime);
  auto lineMaterial =
      std::make_shared<engine::Material>("PrototypeLine", engine::Color::Hex(0x9aa5b1));
  auto drawMaterial =
      std::make_shared<engine::Material>("PrototypeDraw", engine::Color::Hex(0xf2b134));
  auto splineMaterial =
      std::make_shared<engine::Material>("PrototypeSpline", engine::Color::Hex(0x4fb286));

  engine::GameObject& cameraObject = runtime.CreateObject("Main Camera");
  cameraObject.transform().SetPosition({0, 0, -CameraDistance});
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.orthographicSize = 8;
  camera.backgroundColor = engine::Color::Hex(0x1d2733);

  // The polyline and one ConnectedPoints per joint, on an object placed at that joint.
  engine::GameObject& pointObject = runtime.CreateObject("PointLine");
  auto& pointLine = pointObject.AddComponent<engine::LineRenderer>();
  pointLine.SetPositions(kJoints);
  pointLine.material = lineMaterial;
  pointLine.width = 0.15f;
  std::vector<engine::Ref<ConnectedPoints>> links;
  for (size_t i = 0; i < kJoints.size(); ++i) {
    engine::GameObject& joint = runtime.CreateObject("Joint" + std::to_string(i), &pointObject);
    joint.transform().SetPosition(kJoints[i]);
    auto& connected = joint.AddComponent<ConnectedPoints>();
    connected.connectedPointArray = kNeighbours[i];
    links.push_back(&connected);
  }

  auto& drawingLine = runtime.CreateObject("DrawingLine").AddComponent<engine::LineRenderer>();
  drawingLine.material = drawMaterial;
  drawingLine.width = 0.25f;
  drawingLine.sortingOrder = 1;

  engine::GameObject& sphere = runtime.CreateObject("Sphere");
  sphere.transform().SetPosition(kJoints[0]);
  auto& marker = sphere.AddComponent<engine::LineRenderer>();
  marker.useWorldSpace = false;
  marker.SetPositions(Ring(0.35f, 24));
  marker.material = drawMaterial;
  marker.width = 0.1f;
  marker.sortingOrder = 2;

  // A spline beside the house; its control points are logged on the first frame.
  engine::GameObject& splineObject = runtime.CreateObject("Spline");
  splineObject.transform().SetPosition({0, 6, 0});
  auto& spline = splineObject.AddComponent<engine::SplineComputer>();
  spline.SetPoints({{-4, 0, 0}, {-1.5f, 1, 0}, {1.5f, -0.5f, 0}, {4, 0.5f, 0}});
  auto& splineRenderer = splineObject.AddComponent<engine::SplineRenderer>();
  splineRenderer.spline = &spline;
  splineRenderer.material = splineMaterial;
  splineRenderer.width = 0.12f;
  splineObject.AddComponent<SplineDraw>().drawingSpline = &splineRenderer;

  auto& inputSpline = runtime.CreateObject("InputSpline").AddComponent<InputSpline>();
  inputSpline.splineComputer = &spline;
  inputSpline.pointLine = &pointLine;
  inputSpline.drawingLine = &drawingLine;
  inputSpline.sphere = &sphere.transform();
  inputSpline.zDepth = CameraDistance;
  inputSpline.connectedPointsData = links;

  // One record at each end of the spline, each leading to the other.
  engine::GameObject& startNode = runtime.CreateObject("NodeStart", &splineObject);
  engine::GameObject& endNode = runtime.CreateObject("NodeEnd", &splineObject);
  std::vector<engine::Vec3> ends = spline.GetPoints(true);
  startNode.transform().SetPosition(ends.front());
  endNode.transform().SetPosition(ends.back());
  auto& startRecord = startNode.AddComponent<NodeData>();
  startRecord.splineComputer = &spline;
  startRecord.clipType = ClipType::ClipFrom;
  startRecord.connectedNode = &endNode.transform();
  auto& endRecord = endNode.AddComponent<NodeData>();
  endRecord.splineComputer = &spline;
  endRecord.clipType = ClipType::ClipTo;
  endRecord.connectedNode = &startNode.transform();

  auto& splineInput = runtime.CreateObject("SplineInput").AddComponent<SplineInput>();
  splineInput.zDepth = CameraDistance;
  splineInput.nodesData = {&startRecord, &endRecord};
}

}  // namespace scenes
