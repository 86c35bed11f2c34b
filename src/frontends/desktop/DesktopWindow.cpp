#include "frontends/desktop/internal/DesktopWindow.h"

#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <system_error>

#include "frontends/cli/Excerpt.h"
#include "frontends/cli/ScreenDensity.h"
#include "frontends/desktop/internal/CairoRenderBackend.h"
#include "frontends/desktop/internal/FrameSleep.h"
#include "frontends/desktop/internal/SdlRenderBackend.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace desktop {

namespace {

// Without a GPU, SDL's GL renderer runs on Mesa's CPU rasteriser, which loads LLVM (~60 MB)
// to draw what SDL's own software renderer draws as fast for this game's few triangles.
bool HasGpu() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0))
    return false;
#ifdef __linux__
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
    if (entry.path().filename().string().starts_with("renderD")) return true;
  return false;
#else
  return true;
#endif
}

// The display may have dropped what the window showed: it was covered, hidden or resized.
bool SpoilsThePicture(Uint8 windowEvent) {
  switch (windowEvent) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      return true;
    default:
      return false;
  }
}

// Frames between pumps of a quiet display: a quarter of a second at 60 frames a second.
constexpr int QuietFramesPerPump = 15;

}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::Open(int width, int height, RendererChoice choice,
                                                   const std::filesystem::path& sprites) {
  SDL_Window* window =
      SDL_CreateWindow("Pathlet", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    std::fprintf(stderr, "pathlet: cannot open a window (%s); pathlet-sim runs the game headless\n",
                 SDL_GetError());
    return nullptr;
  }
  bool gpu = choice == RendererChoice::Gpu || (choice == RendererChoice::Auto && HasGpu());
  SDL_Renderer* renderer = nullptr;
  if (gpu) {
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer)
      engine::Log::Info(std::string("No GPU renderer (") + SDL_GetError() +
                        "); drawing in software");
  }
  if (!renderer) {
    // Else SDL backs the window surface with a GL texture, which loads the GL stack after all.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!SDL_GetWindowSurface(window)) {
      std::fprintf(stderr,
                   "pathlet: cannot draw in the window (%s); pathlet-sim runs the game "
                   "headless\n",
                   SDL_GetError());
      SDL_DestroyWindow(window);
      return nullptr;
    }
  }
  return std::unique_ptr<DesktopWindow>(new DesktopWindow(window, renderer, sprites));
}

DesktopWindow::DesktopWindow(SDL_Window* window, SDL_Renderer* renderer,
                             const std::filesystem::path& sprites)
    : window_(window),
      renderer_(renderer),
      backend_(renderer ? std::unique_ptr<WindowBackend>(std::make_unique<SdlRenderBackend>(
                              renderer, TextRasterizer::DefaultFont, sprites))
                        : std::make_unique<CairoRenderBackend>(window, TextRasterizer::DefaultFont,
                                                               sprites)),
      eventSource_(DisplayEventSource(window)) {
  UpdateSizes();
}

std::string DesktopWindow::rendererName() const {
  if (!renderer_) return "cairo";
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer_, &info) == 0 && info.name ? info.name : "unknown";
}

DesktopWindow::~DesktopWindow() {
  backend_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
}

void DesktopWindow::UpdateSizes() {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  const engine::PixelSize drawable = backend_->size();
  drawableWidth_ = drawable.width;
  drawableHeight_ = drawable.height;
  input_.SetSizes(ww, wh, drawableWidth_, drawableHeight_);
}

// The window stands in for a phone's screen, so its density is a phone's, not the monitor's:
// as asked, else 360 dp across.
float DesktopWindow::dpi() const {
  return commandline::DpiOfDensity(density_ ? *density_
                                            : commandline::DefaultDensity(drawableWidth_));
}

bool DesktopWindow::PumpEvents(engine::Runtime& runtime) {
  if (eventSource_ < 0 || pumpDue_ || ++quietFrames_ >= QuietFramesPerPump) {
    SDL_PumpEvents();
    pumpDue_ = false;
    quietFrames_ = 0;
  }
  bool open = true;
  SDL_Event event;
  // What SDL queued itself (window changes its own calls made) is in the queue without a pump.
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    pumpDue_ = true;
    if (event.type == SDL_QUIT) open = false;
    // The renderer's textures or the whole device were lost: the screen shows nothing of ours.
    if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) Repaint();
    if (event.type == SDL_WINDOWEVENT) {
      if (SpoilsThePicture(event.window.event)) Repaint();
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
          runtime.SetFocused(false);
          runtime.SetPaused(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
          runtime.SetFocused(true);
          runtime.SetPaused(false);
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          UpdateSizes();
          runtime.SetScreen(drawableWidth_, drawableHeight_, dpi());
          resized_ = true;
          break;
        case SDL_WINDOWEVENT_CLOSE:
          open = false;
          break;
        default:
          break;
      }
    }
    input_.HandleEvent(event);
  }
  return open;
}

void DesktopWindow::SleepUntil(std::chrono::steady_clock::time_point due) {
  if (desktop::SleepUntil(due, eventSource_)) pumpDue_ = true;
}

bool DesktopWindow::Draw(engine::Runtime& runtime) {
  sceneRenderer_.Build(runtime, list_);
  if (!shown_.NeedsPaint(list_, backend_->size())) return false;
  backend_->Draw(list_);
  unpresented_ = true;
  return true;
}

bool DesktopWindow::Present() {
  if (!unpresented_) return false;
  backend_->Present();
  unpresented_ = false;
  pumpDue_ = true;
  return true;
}

bool DesktopWindow::SaveScreenshot(const std::string& path) {
  // After a present, the GPU's back buffer holds nothing defined: a frame that was on the
  // screen already is painted again to be read.
  if (!unpresented_) {
    backend_->Draw(list_);
    unpresented_ = true;
  }
  SDL_Surface* surface = backend_->ReadPixels();
  if (!surface) return false;
  bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  if (!ok)
    engine::Log::Failure(ScreenshotFailure, "Cannot write the screenshot '" +
                                                commandline::Excerpt(path) +
                                                "': " + commandline::Excerpt(IMG_GetError()));
  else
    engine::Log::Recovered(ScreenshotFailure);
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace desktop
