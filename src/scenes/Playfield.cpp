#include "scenes/Playfield.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "puzzle/InputHandling.h"
#include "shell/CameraScreenResolution.h"

namespace scenes {

Playfield BuildPlayfield(engine::Runtime& runtime, const LevelLook& look) {
  Playfield field;
  engine::GameObject& cameraObject = runtime.CreateObject("Main Camera");
  cameraObject.set_tag("MainCamera");
  // The drawing plane is z = 0; the tracer's cameraZDepth is this distance.
  cameraObject.transform().SetPosition({0, 0.25f, -look.cameraZDepth});
  field.camera = &cameraObject.AddComponent<engine::Camera>();
  field.camera->backgroundColor = look.backgroundColor;
  // Fits the view to the screen's shape when it wakes, after the camera is enabled.
  cameraObject.AddComponent<CameraScreenResolution>();

  field.canvas = &runtime.CreateObject("Canvas");
  // The whole 1080 x 1920 of the layout is on every screen; a screen of another shape has room
  // to spare at its sides or its ends.
  field.canvas->AddComponent<engine::Canvas>().screenMatch = engine::Canvas::ScreenMatch::Expand;
  engine::GameObject& surface = runtime.CreateObject("PlayArea", field.canvas);
  surface.AddComponent<engine::RectTransform>().StretchToParent();
  // Invisible, but it catches the presses that no HUD element above it takes.
  surface.AddComponent<engine::Image>().color = engine::Color{0, 0, 0, 0};
  field.playArea = &surface.AddComponent<Tavro::Pathlet::InputHandling>();
  return field;
}

}  // namespace scenes
