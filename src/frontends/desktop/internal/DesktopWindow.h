#pragma once

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "frontends/desktop/internal/DesktopOptions.h"
#include "frontends/desktop/internal/SdlInput.h"
#include "frontends/desktop/internal/WindowBackend.h"
#include "platform/render/DrawList.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/ShownFrame.h"

namespace engine {
class Runtime;
}

namespace desktop {

// The window, its renderer, the input it collects and the drawing of a runtime's scene into it.
class DesktopWindow {
 public:
  // None (after one line to standard error) when no display can be opened. Sprites are read
  // from `sprites` (see SdlRenderBackend).
  static std::unique_ptr<DesktopWindow> Open(int width, int height,
                                             RendererChoice renderer = RendererChoice::Auto,
                                             const std::filesystem::path& sprites = {});
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  // Hands every waiting event to the input and the runtime: pause on focus loss or
  // minimising, the screen size on resize. False once the window was closed.
  //
  // On X11 the display's queue is read only when something may be in it: the last sleep
  // (SleepUntil) saw the connection readable, the last frame was presented or brought events
  // (either may have read the connection into the queue), or a quarter of a second went by
  // (what SDL does besides: a signal's quit, the screen saver). A still screen's frame then
  // reads nothing from the X server, and the sleep is its one system call.
  bool PumpEvents(engine::Runtime& runtime);
  // Sleeps to the next frame's start, watching the display meanwhile (see PumpEvents).
  void SleepUntil(std::chrono::steady_clock::time_point due);
  // Builds the runtime's frame and paints it, unless the window shows it already (see
  // ShownFrame): true when painted.
  bool Draw(engine::Runtime& runtime);
  // Shows what Draw painted: true when it did; nothing after a Draw that painted nothing.
  bool Present();
  // The next Draw paints whatever its frame (the picture was spoilt behind the window's back).
  void Repaint() { shown_.Spoil(); }
  // Writes the last Draw's frame as a PNG; false after an error line.
  bool SaveScreenshot(const std::string& path);

  int drawableWidth() const { return drawableWidth_; }
  int drawableHeight() const { return drawableHeight_; }
  // The runtime's dots per inch: 160 times the pixels per dp (SetDensity, else the drawable's
  // width over 360).
  float dpi() const;
  void SetDensity(std::optional<float> density) { density_ = density; }
  // What draws the frames: "cairo" in software, else SDL's renderer name ("opengl", ...).
  std::string rendererName() const;
  SdlInput& input() { return input_; }
  bool resized() const { return resized_; }
  void ClearResized() { resized_ = false; }

 private:
  // The renderer may be none: software frames are painted into the window's surface.
  DesktopWindow(SDL_Window* window, SDL_Renderer* renderer, const std::filesystem::path& sprites);
  void UpdateSizes();

  SDL_Window* window_;
  std::optional<float> density_;
  SDL_Renderer* renderer_;  // none in software
  std::unique_ptr<WindowBackend> backend_;
  SdlInput input_;
  engine::SceneRenderer sceneRenderer_;
  engine::DrawList list_;
  engine::ShownFrame shown_;
  bool unpresented_ = false;  // Draw painted what Present has not shown yet
  int drawableWidth_ = 0, drawableHeight_ = 0;
  bool resized_ = false;
  int eventSource_ = -1;  // see DisplayEventSource; -1: every frame pumps
  bool pumpDue_ = true;
  int quietFrames_ = 0;  // frames since the last pump
};

}  // namespace desktop
