#include "frontends/web/internal/PageLayout.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "frontends/sim/AppProcess.h"
#include "frontends/web/internal/CanvasGeometry.h"
#include "platform/core/Log.h"
#include "support/CaseName.h"
#include "support/TempDir.h"

// The page's test hook taps buttons by name where buttons() places them: the record's dp turned
// into the canvas's CSS pixels, whatever the screen's density and the canvas's size.

namespace {

using nlohmann::ordered_json;

struct ButtonsCase {
  const char* name;
  const char* record;  // a layout record's members, as JSON
  double cssWidth, cssHeight;
  const char* buttons;  // what ButtonsOnCanvas gives, as JSON
};

using test_support::PrintTo;  // the cases print by name

class ButtonsOnCanvasOf : public ::testing::TestWithParam<ButtonsCase> {};

TEST_P(ButtonsOnCanvasOf, PlacesEachInteractiveElementByName) {
  const ButtonsCase& c = GetParam();
  const ordered_json record = ordered_json::parse(c.record);
  EXPECT_EQ(web::ButtonsOnCanvas(record, c.cssWidth, c.cssHeight), ordered_json::parse(c.buttons));
}

// A phone's CSS pixel is a dp; a desktop's screen at 96 dpi has 0.6 of a CSS pixel to the dp
// (1333.33 dp tall: the record's hundredths); a canvas shown at half its size halves each axis.
INSTANTIATE_TEST_SUITE_P(
    Records, ButtonsOnCanvasOf,
    ::testing::Values(ButtonsCase{"PhoneCssPixelIsADp",
                                  R"({"screen":{"w":360,"h":800},"elements":[
                      {"object":"hintBtn","rect":[10,20,100,50],"interactive":true}]})",
                                  360, 800, R"({"hintBtn":{"x":60,"y":45,"box":[10,20,100,50]}})"},
                      ButtonsCase{"DesktopDensity",
                                  R"({"screen":{"w":600,"h":1333.33},"elements":[
                      {"object":"skipBtn","rect":[100,200,80,80],"interactive":true}]})",
                                  360, 800, R"({"skipBtn":{"x":84,"y":144,"box":[60,120,48,48]}})"},
                      ButtonsCase{"EachAxisByItsOwnSize",
                                  R"({"screen":{"w":360,"h":800},"elements":[
                      {"object":"nextBtn","rect":[40,400,200,60],"interactive":true}]})",
                                  180, 200,
                                  R"({"nextBtn":{"x":70,"y":107.5,"box":[20,100,100,15]}})"},
                      ButtonsCase{"OnlyWhatAPressReaches",
                                  R"({"screen":{"w":360,"h":800},"elements":[
                      {"object":"hud","kind":"panel","rect":[0,0,360,800],"interactive":false},
                      {"object":"label","kind":"text","rect":[0,0,10,10],"interactive":false},
                      {"object":"hintBtn","rect":[0,0,50,50]},
                      {"object":"skipBtn","rect":[0,0,50,50],"interactive":true}]})",
                                  360, 800, R"({"skipBtn":{"x":25,"y":25,"box":[0,0,50,50]}})"},
                      ButtonsCase{"TheFrontOneOfAName",
                                  R"({"screen":{"w":360,"h":800},"elements":[
                      {"object":"closeBtn","rect":[0,0,50,50],"interactive":true},
                      {"object":"closeBtn","rect":[100,100,50,50],"interactive":true}]})",
                                  360, 800,
                                  R"({"closeBtn":{"x":125,"y":125,"box":[100,100,50,50]}})"},
                      ButtonsCase{"ElementsWithoutANameOrABoxLeftOut",
                                  R"({"screen":{"w":360,"h":800},"elements":[
                      {"rect":[0,0,50,50],"interactive":true},
                      {"object":"a","rect":[0,0,50],"interactive":true},
                      {"object":"b","rect":[0,"x",50,50],"interactive":true}]})",
                                  360, 800, "{}"},
                      ButtonsCase{"NoneOnAScreenOfNoSize",
                                  R"({"screen":{"w":0,"h":800},"elements":[
                      {"object":"hintBtn","rect":[0,0,50,50],"interactive":true}]})",
                                  360, 800, "{}"},
                      ButtonsCase{"NoneWithoutAScreen", R"({"elements":[]})", 360, 800, "{}"},
                      ButtonsCase{"NoneFromNull", "null", 360, 800, "{}"}),
    test_support::ByName{});

struct CanvasCase {
  const char* name;
  int width, height;  // the canvas's drawable pixels: the runtime's screen
  float dpi;          // what the page reports: 160 a CSS pixel on a phone, 96 on a desktop
  double cssWidth, cssHeight;
};

class ButtonsOfTheGame : public ::testing::TestWithParam<CanvasCase> {};

// The whole way, as a test would go: the first launch's tutorial, its "Play" tapped where
// buttons() puts it, and the HUD's buttons there once it closes.
TEST_P(ButtonsOfTheGame, ATapAtAButtonsCentreReachesIt) {
  const CanvasCase& c = GetParam();
  engine::LogCapture log;
  test_support::TempDir dir;
  sim::AppProcess::Config config;
  config.dataDirectory = dir.path();
  config.screenWidth = c.width;
  config.screenHeight = c.height;
  config.dpi = c.dpi;
  sim::AppProcess app(config);
  app.Launch();
  auto frames = [&](int count) {
    for (int i = 0; i < count; ++i) app.RunFrame();
  };
  auto buttons = [&] {
    return web::ButtonsOnCanvas(web::PageLayoutRecord(app.runtime(), app.level()), c.cssWidth,
                                c.cssHeight);
  };
  frames(90);

  const ordered_json record = web::PageLayoutRecord(app.runtime(), app.level());
  EXPECT_EQ(record.begin().key(), "k");
  EXPECT_EQ(record["k"], "layout");
  const ordered_json before = buttons();
  ASSERT_TRUE(before.contains("tutorialCloseBtn")) << before.dump();
  const ordered_json& play = before["tutorialCloseBtn"];
  const web::CanvasGeometry canvas{c.cssWidth, c.cssHeight, c.width, c.height};
  app.input().Press(canvas.ToScreen(play["x"].get<double>(), play["y"].get<double>()));
  frames(1);
  app.input().Release();
  frames(30);

  const ordered_json after = buttons();
  EXPECT_FALSE(after.contains("tutorialCloseBtn")) << after.dump();
  EXPECT_TRUE(after.contains("hintBtn")) << after.dump();
  EXPECT_TRUE(after.contains("skipBtn")) << after.dump();
}

// The browser tests' phone (3 device pixels a CSS pixel), a desktop window at 1 and at 2 device
// pixels a CSS pixel (a dp is then 0.6 CSS pixels).
INSTANTIATE_TEST_SUITE_P(Canvases, ButtonsOfTheGame,
                         ::testing::Values(CanvasCase{"Phone", 1080, 2400, 480, 360, 800},
                                           CanvasCase{"Desktop", 540, 1200, 96, 540, 1200},
                                           CanvasCase{"DesktopRetina", 1080, 2400, 192, 540, 1200}),
                         test_support::ByName{});

}  // namespace
