#pragma once

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "support/TestRuntime.h"

namespace platform_test {

// A pointer surface like the play area's: notes every press and release it gets.
class Surface : public engine::Component,
                public engine::IPointerDownHandler,
                public engine::IPointerUpHandler {
 public:
  explicit Surface(CallLog& log) : log_(&log) {}
  void OnPointerDown(const engine::PointerEventData&) override {
    heldDown = true;
    log_->push_back(gameObject().name() + ".down");
  }
  void OnPointerUp(const engine::PointerEventData& e) override {
    heldDown = false;
    lastUpPressedAt = e.pressPosition;
    log_->push_back(gameObject().name() + ".up");
  }
  bool heldDown = false;
  engine::Vec2 lastUpPressedAt;

 private:
  CallLog* log_;
};

// A 1080 x 1920 screen at the canvases' reference size, so layout units are pixels.
class UiScene : public TestRuntime {
 public:
  engine::Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0) {
    auto& canvas = rt.CreateObject(name).AddComponent<engine::Canvas>();
    canvas.sortingOrder = sortingOrder;
    return canvas;
  }
  // An image covering the pixel rect (x, y, w, h) of its parent.
  engine::GameObject& Widget(const std::string& name, engine::GameObject& parent, engine::Rect at) {
    engine::GameObject& go = rt.CreateObject(name, &parent);
    auto& rect = go.AddComponent<engine::RectTransform>();
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
    rect.anchoredPosition = {at.x, at.y};
    rect.sizeDelta = {at.width, at.height};
    go.AddComponent<engine::Image>();
    return go;
  }
  Surface& SurfaceWidget(const std::string& name, engine::GameObject& parent, engine::Rect at) {
    return Widget(name, parent, at).AddComponent<Surface>(log);
  }

  void PressAt(engine::Vec2 p) {
    input.Press(p);
    rt.RunFrame();
  }
  void MoveTo(engine::Vec2 p) {
    input.Move(p);
    rt.RunFrame();
  }
  void Release() {
    input.Release();
    rt.RunFrame();
  }

  CallLog log;
};

}  // namespace platform_test
