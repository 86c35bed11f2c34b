#include <gtest/gtest.h>

#include <fstream>

#include "desktop/DesktopHarness.h"
#include "platform/core/Runtime.h"
#include "platform/spline/SplineComputer.h"
#include "platform/spline/TubeGenerator.h"
#include "puzzle/PathDrawing.h"
#include "scenes/SandboxScene.h"
#include "support/TempDir.h"

namespace {

using desktop_test::Describe;
using desktop_test::Near;
using desktop_test::Picture;
using engine::Color;
using engine::Vec2;
using engine::Vec3;

constexpr int Width = 540, Height = 960;

// Where the drawing's segments fall on a 540 x 960 screen: the same scene, in-process.
struct Layout {
  std::vector<std::vector<Vec3>> worldSamples;  // per segment, fractions 0..1 in 40 steps
  std::vector<std::vector<Vec2>> screenSamples;
  scenes::LevelLook look;
  Vec2 safeTopLeft, safeBottomRight;  // the corners of the drawings' safe area on screen

  explicit Layout(const std::string& fixture, int width = Width, int height = Height) {
    engine::FixedStepClock clock(60);
    engine::ScriptedInput input;
    engine::RuntimeConfig config;
    config.screenWidth = width;
    config.screenHeight = height;
    engine::Runtime rt(config, clock, input);
    scenes::SandboxScene scene(rt);
    std::ifstream in(desktop_test::Fixture(fixture));
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(scene.LoadLevelText(text, fixture));
    rt.RunFrame();
    look = scene.look();
    safeTopLeft = scene.ScreenPoint({-4.5f, 5.5f, 0});
    safeBottomRight = scene.ScreenPoint({4.5f, -5.0f, 0});
    for (Tavro::Pathlet::PathDrawing* drawing : scene.pathDrawings()) {
      const engine::SplineComputer* spline = drawing->tubeGenerator()->spline.get();
      worldSamples.emplace_back();
      screenSamples.emplace_back();
      for (int i = 0; i <= 40; ++i) {
        Vec3 w = spline->EvaluatePosition(i / 40.0);
        worldSamples.back().push_back(w);
        screenSamples.back().push_back(scene.ScreenPoint(w));
      }
    }
  }
};

class DesktopScreenshot : public ::testing::Test {
 protected:
  Picture Shoot(std::vector<std::string> args, int frames, int width = Width, int height = Height,
                const std::string& videoDriver = "offscreen") {
    std::filesystem::path png = dir.path() / "shot.png";
    args.insert(args.end(), {"--screenshot", png.string(), "--frames", std::to_string(frames),
                             "--size", std::to_string(width) + "x" + std::to_string(height)});
    desktop_test::Run run = desktop_test::RunPathlet(args, dir.path(), videoDriver);
    EXPECT_EQ(run.status, 0) << run.err;
    Picture picture(png);
    EXPECT_TRUE(picture.ok()) << "no picture at " << png;
    return picture;
  }
  Picture ShootScript(const std::string& script, int frames) {
    std::filesystem::path file = dir.path() / "play.sim";
    std::ofstream(file) << script;
    return Shoot({"--script", file.string()}, frames);
  }
  static std::string LevelFileLine(const std::string& fixture) {
    return "level-file " + desktop_test::Fixture(fixture).string() + "\n";
  }
  // Every sample of segments [first, last] between two fractions shows the colour.
  static void ExpectAlong(const Picture& picture, const Layout& layout, Color expected,
                          std::size_t segment, int fromStep, int toStep, const char* what) {
    for (int i = fromStep; i <= toStep; ++i) {
      Vec2 p = layout.screenSamples[segment][static_cast<std::size_t>(i)];
      Color seen = picture.At(p);
      EXPECT_TRUE(Near(seen, expected))
          << what << ": segment " << segment << " step " << i << " at (" << p.x << ", " << p.y
          << ") is " << Describe(seen) << ", not " << Describe(expected);
    }
  }

  test_support::TempDir dir{"pathlet-desktop"};
};

TEST_F(DesktopScreenshot, LevelShowsLinesOnTheBackgroundAndNothingElse) {
  Layout layout("star.json");
  Picture picture = Shoot({"--level-file", desktop_test::Fixture("star.json").string()}, 3);
  ASSERT_TRUE(picture.ok());
  ASSERT_EQ(picture.width(), Width);
  ASSERT_EQ(picture.height(), Height);
  Color line = layout.look.lineMaterial->color;
  // The very ends are the star's sharp tips, where the square line ends blend with the
  // background.
  for (std::size_t s = 0; s < layout.screenSamples.size(); ++s)
    ExpectAlong(picture, layout, line, s, 1, 39, "line");

  // Away from every segment, and in the bands kept free for the HUD and the banner, only the
  // background shows.
  int checked = 0;
  for (int y = 8; y < Height; y += 24) {
    for (int x = 8; x < Width; x += 24) {
      Vec2 p{static_cast<float>(x), static_cast<float>(y)};
      float nearest = 1e9f;
      for (const auto& samples : layout.screenSamples)
        for (Vec2 q : samples) nearest = std::min(nearest, Vec2::Distance(p, q));
      if (nearest < 30) continue;
      ++checked;
      EXPECT_TRUE(Near(picture.At(p), layout.look.backgroundColor))
          << "(" << x << ", " << y << ") is " << Describe(picture.At(p));
    }
  }
  EXPECT_GT(checked, 500);
}

// On a tall phone shape as on the default window, and on a virtual X display as offscreen, the
// largest drawing sits centred between the bands kept for the HUD (top) and the banner
// (bottom), and leaves them empty.
TEST_F(DesktopScreenshot, DrawingIsCentredAndClearOfTheHudAndBannerBands) {
  struct Case {
    int width, height;
    const char* driver;
  };
  for (auto [width, height, driver] :
       {Case{540, 960, "offscreen"}, Case{1080, 2400, "offscreen"}, Case{1080, 2400, "x11"}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + " " + driver);
    Layout layout("large.json", width, height);
    Picture picture = Shoot({"--level-file", desktop_test::Fixture("large.json").string()}, 3,
                            width, height, driver);
    ASSERT_TRUE(picture.ok());
    ASSERT_EQ(picture.height(), height);
    // The safe area is centred across and leaves a band above it and below it.
    EXPECT_NEAR(layout.safeTopLeft.x + layout.safeBottomRight.x, static_cast<float>(width), 2);
    float top = layout.safeTopLeft.y, bottom = layout.safeBottomRight.y;
    EXPECT_GT(static_cast<float>(height) - top, 0.08f * static_cast<float>(height));
    EXPECT_GT(bottom, 0.05f * static_cast<float>(height));
    float margin = layout.look.lineWidth / 2 * (top - bottom) / 10.5f + 2;  // a line's half width
    int drawn = 0, stray = 0;
    float left = 1e9f, right = -1e9f;
    for (int y = 0; y < height; y += 3) {
      for (int x = 0; x < width; x += 3) {
        Vec2 p{static_cast<float>(x), static_cast<float>(y)};
        bool background = Near(picture.At(p), layout.look.backgroundColor, 8.f / 255);
        bool inBands = p.y > top + margin || p.y < bottom - margin;
        if (!background && inBands) ++stray;
        if (!background) {
          ++drawn;
          left = std::min(left, p.x);
          right = std::max(right, p.x);
        }
      }
    }
    EXPECT_EQ(stray, 0) << width << "x" << height;
    EXPECT_GT(drawn, 500);
    // What is drawn is where the camera puts the drawing: its extent across matches the
    // segments' own.
    float wantLeft = 1e9f, wantRight = -1e9f;
    for (const auto& samples : layout.screenSamples)
      for (Vec2 q : samples)
        wantLeft = std::min(wantLeft, q.x), wantRight = std::max(wantRight, q.x);
    EXPECT_NEAR(left, wantLeft, margin + 3) << width << "x" << height;
    EXPECT_NEAR(right, wantRight, margin + 3) << width << "x" << height;
  }
}

TEST_F(DesktopScreenshot, EdgesAreBlendedNotStairStepped) {
  Layout layout("star.json");
  Picture picture = Shoot({"--level-file", desktop_test::Fixture("star.json").string()}, 3);
  ASSERT_TRUE(picture.ok());
  Color bg = layout.look.backgroundColor, line = layout.look.lineMaterial->color;
  // Walking out from a line's centre across its edge, a pixel that the edge cuts shows a blend
  // of the line colour and the background; a hard-edged raster has none. An edge can run along
  // a pixel boundary, so not every walk meets a blend; most do.
  int blended = 0, edges = 0;
  for (std::size_t s = 0; s < layout.screenSamples.size(); ++s) {
    const auto& samples = layout.screenSamples[s];
    for (std::size_t i = 5; i <= 35; ++i) {
      Vec2 p = samples[i], d = samples[i + 1] - samples[i - 1];
      Vec2 across = Vec2{-d.y, d.x} * (0.5f / d.Length());  // half-pixel steps
      ++edges;
      for (int k = 1; k < 40; ++k) {
        Color c = picture.At(p + across * static_cast<float>(k));
        if (!Near(c, bg, 8.f / 255) && !Near(c, line, 8.f / 255)) {
          ++blended;
          break;
        }
      }
    }
  }
  EXPECT_GT(blended * 4, edges) << blended << " of " << edges << " edges blend";
}

TEST_F(DesktopScreenshot, TracedSolutionFillsEveryTubeInTheCompletedColour) {
  Layout layout("star.json");
  Picture picture = ShootScript(LevelFileLine("star.json") + "trace-solution\nframes 5\n", 100000);
  ASSERT_TRUE(picture.ok());
  for (std::size_t s = 0; s < layout.screenSamples.size(); ++s)
    ExpectAlong(picture, layout, layout.look.completedMaterial->color, s, 0, 40, "completed");
}

TEST_F(DesktopScreenshot, HalfStrokeFillsTheFirstHalfOnly) {
  Layout layout("triangle.json");
  // Press at the start of segment 0 and run along its first half with the finger still down.
  std::string script = LevelFileLine("triangle.json");
  const std::vector<Vec3>& w = layout.worldSamples[0];
  script += "pressw " + std::to_string(w[0].x) + " " + std::to_string(w[0].y) + "\nframes 1\n";
  for (int i = 1; i <= 20; ++i)
    script += "movew " + std::to_string(w[static_cast<std::size_t>(i)].x) + " " +
              std::to_string(w[static_cast<std::size_t>(i)].y) + "\nframes 1\n";
  script += "frames 2\n";
  Picture picture = ShootScript(script, 100000);
  ASSERT_TRUE(picture.ok());
  // Clear of the round caps and of the marker at the finger.
  ExpectAlong(picture, layout, layout.look.drawingMaterial->color, 0, 2, 15, "filled half");
  ExpectAlong(picture, layout, layout.look.lineMaterial->color, 0, 25, 38, "empty half");
}

TEST_F(DesktopScreenshot, ScreenshotOfAGivenFrameStopsTheScriptThere) {
  Layout layout("star.json");
  // Frame 2 is long before the solution is traced: the drawing is still empty.
  Picture picture = ShootScript(LevelFileLine("star.json") + "trace-solution\nframes 5\n", 2);
  ASSERT_TRUE(picture.ok());
  ExpectAlong(picture, layout, layout.look.lineMaterial->color, 3, 5, 35, "untraced");
}

TEST_F(DesktopScreenshot, NoDisplayNamesTheHeadlessSimulator) {
  desktop_test::Run run = desktop_test::RunPathlet({}, dir.path(), "no-such-driver");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("pathlet-sim"), std::string::npos) << run.err;
}

}  // namespace
