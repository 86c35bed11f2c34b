#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frontends/web/internal/CanvasGeometry.h"
#include "frontends/web/internal/FrameTimes.h"
#include "frontends/web/internal/PointerInput.h"
#include "platform/core/Runtime.h"
#include "platform/render/DrawList.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/ShownFrame.h"

namespace scenes {
class SandboxScene;
struct LevelView;
}  // namespace scenes

namespace web {

// The game in the page: the runtime stepped once for each of the browser's animation frames
// (requestAnimationFrame) on the real clock, its scene painted on the canvas when the picture
// changed, the page's pointer and keys as its input, and the data folder copied to IndexedDB
// after each write of the store. Set up as the desktop sets up its window: the start scene and
// then the gameplay scene, or the level viewer on one drawing.
class WebApp {
 public:
  // The data folder, IndexedDB's mount (page-pre.js loads it before main runs).
  static constexpr const char* DataDirectory = "/data";
  // The game's resources, embedded in the module.
  static constexpr const char* ResourceDirectory = "/resources";

  // The one app of the page, made by Start; none before.
  static WebApp* Instance();
  // Makes the app (the level viewer on `viewerLevel`, else the game) with the canvas as the
  // page reported it, and hands its frames to the browser. Once.
  static void Start(const CanvasGeometry& canvas, float dpi, std::optional<engine::Rect> safeArea,
                    std::optional<int> viewerLevel);

  ~WebApp();
  WebApp(const WebApp&) = delete;
  WebApp& operator=(const WebApp&) = delete;

  // One animation frame of the browser.
  void Frame(double nowMs);
  // The canvas was laid out anew (its size, the pixel ratio or the safe area changed).
  void CanvasChanged(const CanvasGeometry& canvas, float dpi, std::optional<engine::Rect> safeArea);
  // The page was hidden (the app goes to the background) or shown again.
  void VisibilityChanged(bool visible);
  // Something the game does not draw changed the canvas: the next frame paints.
  void Repaint() { shown_.Spoil(); }

  PointerInput& input() { return input_; }
  engine::Runtime& runtime() { return *runtime_; }
  const FrameTimes& frameTimes() const { return times_; }
  // The solution of the drawing on screen in CSS pixels from the canvas's top left, x then y
  // for each point, about `spacing` CSS pixels apart; empty when no drawing is on screen.
  std::vector<float> SolutionStrokeCss(float spacing);
  // The layout record of the screen as the last frame left it (PageLayoutRecord), as JSON text.
  std::string LayoutJson();
  // Its interactive elements by object name in CSS pixels from the canvas's top left
  // (ButtonsOnCanvas), as JSON text.
  std::string ButtonsJson();

 private:
  WebApp(const CanvasGeometry& canvas, float dpi, std::optional<engine::Rect> safeArea,
         std::optional<int> viewerLevel);
  void ViewerKeys();
  // The drawing on screen: the viewer's, else the one the gameplay scene shows.
  scenes::LevelView LevelShown();

  engine::RealTimeClock clock_;
  PointerInput input_;
  std::unique_ptr<engine::Runtime> runtime_;
  std::unique_ptr<scenes::SandboxScene> viewer_;
  int viewerLevel_ = 1;
  engine::SceneRenderer sceneRenderer_;
  engine::DrawList list_;
  engine::ShownFrame shown_;
  std::vector<std::uint32_t> wire_;
  FrameTimes times_;
  bool storeWritten_ = false;  // the store wrote its file in this frame
  std::optional<double> nextFrameDue_;
};

}  // namespace web
