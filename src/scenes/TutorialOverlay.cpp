#include <memory>

#include "flow/TutorialHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/render/DiscMesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/spline/SplineComputer.h"
#include "platform/spline/SplineFollower.h"
#include "platform/spline/SplineProjector.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutRole.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "puzzle/TutorialFollower.h"
#include "scenes/LevelTemplate.h"
#include "scenes/internal/GameplayParts.h"
#include "scenes/internal/ScreenLayout.h"
#include "scenes/internal/SoundSetup.h"
#include "scenes/internal/Themed.h"
#include "scenes/internal/UiBuild.h"

namespace scenes {
namespace {

// Over the HUD's canvas, under the menus'.
constexpr int TutorialCanvasOrder = 5;
// World units a second: slow enough to follow, about three seconds a pass.
constexpr float GuideSpeed = 3.5f;

// A demonstration curve where the drawing would be, its background line, the tube that grows
// behind the guide and the guide itself; the drawing's own materials, so it wears the theme.
void BuildGuide(engine::Runtime& runtime, engine::GameObject& overlay, const LevelLook& look) {
  // The guide and the text canvas share the overlay as ancestor, so one SetActive on the overlay
  // shows or hides both.
  engine::GameObject& guideRoot = runtime.CreateObject("Guide", &overlay);
  engine::GameObject& curveObject = runtime.CreateObject("Demonstration", &guideRoot);
  // DressCurve returns the spline and the tube together; the guide must use this same pair, or the
  // tube would grow along a different path from the one the guide takes.
  const DressedCurve curve =
      DressCurve(runtime, curveObject,
                 {{-2.2f, 1.6f, 0}, {1.8f, 1.9f, 0}, {-1.6f, 0.1f, 0}, {2.0f, -1.2f, 0}}, look);
  engine::SplineComputer& spline = *curve.spline;

  engine::GameObject& guide = runtime.CreateObject("Finger", &guideRoot);
  // The guide is drawn a little larger than the level's markers: a marker diameter of 0.5 gives a
  // scale of 0.65 on every axis.
  guide.transform().SetLocalScale(engine::Vec3::One() * look.markerDiameter * 1.3f);
  guide.AddComponent<engine::DiscMesh>();
  guide.AddComponent<engine::MeshRenderer>(look.markerMaterial).sortingOrder = 2;
  auto& follower = guide.AddComponent<engine::SplineFollower>();
  follower.spline = &spline;
  follower.followSpeed = GuideSpeed;
  // Looping restarts the pass at the end of the curve, so the demonstration repeats for as long as
  // it runs.
  follower.wrapMode = engine::SplineFollower::Wrap::Loop;
  auto& projector = guide.AddComponent<engine::SplineProjector>();
  projector.spline = &spline;
  // The projector targets the guide's own transform, which the follower moves, so it projects the
  // guide's current position back onto the spline.
  projector.projectTarget = &guide.transform();

  auto& demo = guideRoot.AddComponent<Tavro::Pathlet::TutorialFollower>();
  // The demonstration component works through these three references, so they must belong to the
  // same guide and curve.
  demo.splineFollower = &follower;
  demo.splineProjector = &projector;
  demo.tubeGenerator = curve.tube;
}

}  // namespace

void BuildTutorial(engine::Runtime& runtime, engine::GameObject& canvas, const LevelLook& look) {
  engine::GameObject& overlay = runtime.CreateObject("tutorialParent");
  engine::LayoutRole::Mark(overlay, engine::LayoutRole::Kind::Auto, true);
  BuildGuide(runtime, overlay, look);
  engine::GameObject& screen = runtime.CreateObject("TutorialCanvas", &overlay);
  auto& tutorialCanvas = screen.AddComponent<engine::Canvas>();
  tutorialCanvas.sortingOrder = TutorialCanvasOrder;
  tutorialCanvas.screenMatch = engine::Canvas::ScreenMatch::Expand;
  engine::Text& title = ThemedLabel(runtime, screen, "Title", "How to play", 96);
  PlaceAt(title.gameObject(), {0.5f, 0.86f}, {940, 150});
  // One label a line: labels do not wrap.
  engine::Text& first = ThemedLabel(runtime, screen, "Line1", "Trace the whole drawing", 52);
  PlaceAt(first.gameObject(), {0.5f, 0.78f}, {940, 80});
  engine::Text& second =
      ThemedLabel(runtime, screen, "Line2", "in one stroke, without lifting your finger", 44);
  PlaceAt(second.gameObject(), {0.5f, 0.74f}, {940, 70});
  engine::Button& close = ThemedButton(runtime, screen, "tutorialCloseBtn", "Play", 64,
                                       &Palette::accent, &Palette::background);
  PlaceAt(close.gameObject(), {0.5f, 0}, {520, MinTarget}, {0, AboveBanner + MinTarget / 2 + 60});
  overlay.SetActive(false);

  auto& handler = runtime.CreateObject("TutorialHandler", &canvas)
                      .AddComponent<Tavro::Pathlet::TutorialHandler>();
  handler.tutorialParent = &overlay;
  handler.closeBtn = &close;
  handler.buttonClickAudio = GameClip("click");
}

}  // namespace scenes
