// A frame the window shows already is neither painted nor presented; anything that changes the
// picture, or spoils the one on the screen, paints again.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "desktop/DesktopHarness.h"
#include "platform/render/DrawList.h"
#include "platform/render/ShownFrame.h"
#include "support/CaseName.h"
#include "support/TempDir.h"

namespace {

using engine::Color;
using engine::DrawList;
using engine::PixelSize;

// A background, a square and a label: the still frame the cases change one thing of.
struct StillFrame {
  Color clear{0.1f, 0.1f, 0.2f, 1};
  float squareX = 4;
  std::string label = "7";
  Color labelColor{1, 1, 1, 1};
  bool square = true;

  DrawList List() const {
    DrawList list;
    list.Reset(64, 48, clear);
    if (square)
      list.AddQuad({1, 0, 0, 1}, {squareX, 4}, {squareX + 12, 4}, {squareX + 12, 16},
                   {squareX, 16});
    list.AddText({label, {30, 20, 20, 12}, 10, labelColor, 4});
    return list;
  }
};

constexpr PixelSize Output{64, 48};

struct FrameChange {
  std::string name;
  std::function<void(StillFrame&)> change;
  PixelSize output = Output;
};

using test_support::PrintTo;  // the cases print by name

class ShownFrameRepaints : public testing::TestWithParam<FrameChange> {};

TEST_P(ShownFrameRepaints, WhenTheFrameChanges) {
  engine::ShownFrame shown;
  StillFrame frame;
  ASSERT_TRUE(shown.NeedsPaint(frame.List(), Output)) << "nothing was shown yet";
  ASSERT_FALSE(shown.NeedsPaint(frame.List(), Output)) << "the same frame again";
  GetParam().change(frame);
  EXPECT_TRUE(shown.NeedsPaint(frame.List(), GetParam().output));
  EXPECT_FALSE(shown.NeedsPaint(frame.List(), GetParam().output)) << "the new frame is shown";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShownFrameRepaints,
    testing::Values(FrameChange{"background", [](StillFrame& f) { f.clear.b = 0.21f; }},
                    FrameChange{"shapeMoved", [](StillFrame& f) { f.squareX = 5; }},
                    FrameChange{"textChanged", [](StillFrame& f) { f.label = "8"; }},
                    FrameChange{"shapeGone", [](StillFrame& f) { f.square = false; }},
                    // A label fading out changes no pixel of its picture, only its opacity.
                    FrameChange{"textFading", [](StillFrame& f) { f.labelColor.a = 0.5f; }},
                    FrameChange{"outputResized", [](StillFrame&) {}, PixelSize{128, 96}}),
    test_support::ByName());

// The window builds every frame into one list, whose batches and runs are recycled: what a
// longer frame left behind must not count.
TEST(ShownFrame, AListBuiltAgainInPlaceIsTheSameFrame) {
  engine::ShownFrame shown;
  DrawList list = StillFrame{}.List();
  ASSERT_TRUE(shown.NeedsPaint(list, Output));
  StillFrame bare;
  bare.square = false;
  list = bare.List();
  ASSERT_TRUE(shown.NeedsPaint(list, Output));
  list.Reset(64, 48, bare.clear);
  list.AddQuad({0, 0, 1, 1}, {1, 1}, {2, 1}, {2, 2}, {1, 2});
  list.Reset(64, 48, bare.clear);
  list.AddText({bare.label, {30, 20, 20, 12}, 10, bare.labelColor, 4});
  EXPECT_FALSE(shown.NeedsPaint(list, Output));
}

TEST(ShownFrame, ASpoiltPictureIsPaintedAgainOnce) {
  engine::ShownFrame shown;
  const DrawList list = StillFrame{}.List();
  ASSERT_TRUE(shown.NeedsPaint(list, Output));
  shown.Spoil();
  EXPECT_TRUE(shown.NeedsPaint(list, Output));
  EXPECT_FALSE(shown.NeedsPaint(list, Output));
}

// The built game on a still drawing presents its first frame and no other, and says so.
TEST(DesktopStillScreen, PresentsOnlyTheFirstFrameOfAStillDrawing) {
  test_support::TempDir dir("pathlet-still");
  const desktop_test::Run run =
      desktop_test::RunPathlet({"--level", "1", "--frames", "30", "--stats"}, dir.path());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("pathlet: first frame on the screen after "), std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find(" frames (1 presented) in "), std::string::npos) << run.err;
}

}  // namespace
