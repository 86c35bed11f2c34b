#include "frontends/web/internal/PageMain.h"

#include <emscripten.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "flow/PrefsHandler.h"
#include "frontends/web/internal/PageCalls.h"
#include "frontends/web/internal/PageQuery.h"
#include "frontends/web/internal/WebApp.h"
#include "frontends/web/internal/WebServices.h"
#include "platform/core/Log.h"
#include "sounds/SoundBank.h"

// The page's calls into the module (page-library.js and page-pre.js make them), and main.
// They live beside RunPage so that linking main brings them in.

namespace web {
namespace {

// The canvas as the page last reported it, for the app made after the first report.
struct CanvasReport {
  CanvasGeometry geometry;
  float dpi = 160;
  std::optional<engine::Rect> safeArea;
};

std::optional<CanvasReport>& LastReport() {
  static std::optional<CanvasReport> report;
  return report;
}

// What the page's exports hand back: kept until the next call of the same export.
std::vector<float>& Returned() {
  static std::vector<float> floats;
  return floats;
}

// The same for the exports that hand back JSON text.
const char* ReturnedText(std::string text) {
  static std::string kept;
  kept = std::move(text);
  return kept.c_str();
}

}  // namespace

void RunPage() {
  char* search = pathlet_page_search();
  std::string error;
  const PageQuery query = PageQuery::Read(search ? search : "", error);
  std::free(search);
  InstallWebServices(sounds::ClipNames());
  if (!error.empty()) engine::Log::Error(error);
  pathlet_page_attach();
  if (!LastReport()) {
    engine::Log::Error("The page reported no canvas to draw on");
    return;
  }
  const CanvasReport& canvas = *LastReport();
  WebApp::Start(canvas.geometry, canvas.dpi, canvas.safeArea, query.level);
}

}  // namespace web

extern "C" {

// The canvas's layout: its CSS size, its drawable size, the screen's density and the safe
// area's insets in CSS pixels. A report of no size (the page not laid out) is ignored.
EMSCRIPTEN_KEEPALIVE void pathlet_canvas_changed(double cssWidth, double cssHeight,
                                                 int drawableWidth, int drawableHeight, double dpi,
                                                 double safeLeft, double safeTop, double safeRight,
                                                 double safeBottom) {
  std::optional<web::CanvasGeometry> geometry =
      web::CanvasGeometry::Make(cssWidth, cssHeight, drawableWidth, drawableHeight);
  if (!geometry) return;
  web::CanvasReport report{*geometry, dpi > 0 ? static_cast<float>(dpi) : 160.0f,
                           geometry->SafeArea(safeLeft, safeTop, safeRight, safeBottom)};
  web::LastReport() = report;
  if (web::WebApp* app = web::WebApp::Instance())
    app->CanvasChanged(report.geometry, report.dpi, report.safeArea);
}

// A pointer event on the canvas: kind 0 down, 1 move, 2 up, 3 cancel; device 0 mouse, 1 touch,
// 2 pen. Returns 1 when the game follows that pointer.
EMSCRIPTEN_KEEPALIVE int pathlet_pointer(int kind, int id, int device, int button, double x,
                                         double y) {
  web::WebApp* app = web::WebApp::Instance();
  if (!app) return 0;
  web::PointerInput& input = app->input();
  const auto type = device == 1   ? web::PointerInput::Device::Touch
                    : device == 2 ? web::PointerInput::Device::Pen
                                  : web::PointerInput::Device::Mouse;
  bool taken = false;
  switch (kind) {
    case 0:
      taken = input.Down(id, type, button, x, y);
      break;
    case 1:
      taken = input.Move(id, x, y);
      break;
    case 2:
      taken = input.Up(id, x, y);
      break;
    default:
      taken = input.Cancel(id);
      break;
  }
  return taken ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void pathlet_key(const char* key) {
  if (web::WebApp* app = web::WebApp::Instance()) app->input().KeyDown(key);
}

EMSCRIPTEN_KEEPALIVE void pathlet_visibility(int visible) {
  if (web::WebApp* app = web::WebApp::Instance()) app->VisibilityChanged(visible != 0);
}

EMSCRIPTEN_KEEPALIVE void pathlet_repaint() {
  if (web::WebApp* app = web::WebApp::Instance()) app->Repaint();
}

// The exports below return a count of floats and then the floats, in memory the module keeps until
// the next such call.

EMSCRIPTEN_KEEPALIVE const float* pathlet_solution_stroke(double spacing) {
  std::vector<float>& out = web::Returned();
  out.assign(1, 0);
  if (web::WebApp* app = web::WebApp::Instance()) {
    const std::vector<float> points = app->SolutionStrokeCss(static_cast<float>(spacing));
    out.insert(out.end(), points.begin(), points.end());
    out[0] = static_cast<float>(points.size());
  }
  return out.data();
}

EMSCRIPTEN_KEEPALIVE const float* pathlet_frame_times() {
  std::vector<float>& out = web::Returned();
  out.assign(1, 0);
  if (web::WebApp* app = web::WebApp::Instance()) {
    const std::vector<float> times = app->frameTimes().Recent();
    out.insert(out.end(), times.begin(), times.end());
    out[0] = static_cast<float>(times.size());
  }
  return out.data();
}

// The exports below return JSON text (NUL-terminated) in memory the module keeps until the next
// such call: the layout record of the screen, null before the app runs; and its interactive
// elements by name on the canvas (see ButtonsOnCanvas), none before the app runs.

EMSCRIPTEN_KEEPALIVE const char* pathlet_layout() {
  web::WebApp* app = web::WebApp::Instance();
  return web::ReturnedText(app ? app->LayoutJson() : "null");
}

EMSCRIPTEN_KEEPALIVE const char* pathlet_buttons() {
  web::WebApp* app = web::WebApp::Instance();
  return web::ReturnedText(app ? app->ButtonsJson() : "{}");
}

// The level number the store holds; -1 before the app runs.
EMSCRIPTEN_KEEPALIVE int pathlet_stored_level() {
  web::WebApp* app = web::WebApp::Instance();
  if (!app) return -1;
  return app->runtime().store().GetInt(Tavro::Pathlet::PrefsHandler::CurrentLevelNumber);
}

}  // extern "C"
