/*
 * Checks small rules of single widgets: the clamped fill of an image, the opacity of nested
 * groups, which widgets catch the pointer by default, and the pulse of an animator. Each test
 * builds its own scene, sets a few values and reads the result back. Only the animator test runs
 * frames, because its result depends on time.
 */
#include <utility>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiScene.h"

namespace platform_test {
namespace {

TEST(UiImage, FillAmountIsClampedToZeroToOne) {
  UiScene s;
  auto& image = *s.Widget("Bar", s.MakeCanvas("Canvas").gameObject(), {0, 0, 10, 10})
                     .GetComponent<engine::Image>();
  EXPECT_EQ(image.fillAmount(), 1);
  // Each pair is a value to set and the value to read back, with both limits and a value beyond
  // each. The first names its type so that the others can be plain braces.
  for (auto [set, read] :
       {std::pair{-0.5f, 0.f}, {0.f, 0.f}, {0.25f, 0.25f}, {1.f, 1.f}, {3.f, 1.f}}) {
    image.SetFillAmount(set);
    EXPECT_EQ(image.fillAmount(), read) << set;
  }
}

TEST(UiCanvasGroup, AlphaMultipliesDownTheTree) {
  UiScene s;
  engine::GameObject& canvas = s.MakeCanvas("Canvas").gameObject();
  engine::GameObject& panel = s.Widget("Panel", canvas, {0, 0, 10, 10});
  engine::GameObject& icon = s.Widget("Icon", panel, {0, 0, 10, 10});
  auto& outer = canvas.AddComponent<engine::CanvasGroup>();
  auto& inner = panel.AddComponent<engine::CanvasGroup>();
  outer.alpha = 0.5f;
  inner.alpha = 0.4f;
  auto& image = *icon.GetComponent<engine::Image>();
  image.color = {1, 1, 1, 0.5f};

  EXPECT_FLOAT_EQ(outer.effectiveAlpha(), 0.5f);
  EXPECT_FLOAT_EQ(inner.effectiveAlpha(), 0.2f);
  // The icon has no group, so this is the product of those above it: 0.5 * 0.4 = 0.2. Its own
  // colour alpha of 0.5 then brings the drawn alpha to 0.1.
  EXPECT_FLOAT_EQ(engine::CanvasGroup::AlphaAt(icon), 0.2f);
  EXPECT_FLOAT_EQ(image.DrawColor().a, 0.1f);
  EXPECT_EQ(image.color.a, 0.5f);  // the widget's own colour is left alone

  outer.SetEnabled(false);  // a switched-off group counts for nothing
  EXPECT_FLOAT_EQ(image.DrawColor().a, 0.2f);
  // The drawn alpha stops at 0, while the group keeps the raw value it was given.
  inner.alpha = -0.25f;  // a fade that overshot
  EXPECT_EQ(image.DrawColor().a, 0.f);
  EXPECT_EQ(inner.alpha, -0.25f);
}

TEST(UiText, LabelsLetThePointerThroughAndImagesCatchIt) {
  UiScene s;
  engine::GameObject& go = s.rt.CreateObject("Label");
  EXPECT_FALSE(go.AddComponent<engine::Text>("Fps: 60").raycastTarget);
  EXPECT_TRUE(go.AddComponent<engine::Image>().raycastTarget);
}

TEST(UiAnimator, PulsesTheScaleWhileSwitchedOnAndRestoresItWhenOff) {
  UiScene s;  // 60 fps
  engine::GameObject& hint = s.rt.CreateObject("Hint");
  hint.transform().SetLocalScale({2, 2, 1});
  engine::Animator* animator = nullptr;
  {
    engine::Runtime::BuildScope build(s.rt);
    animator = &hint.AddComponent<engine::Animator>();
    // Switched off while the build scope is still open, so the ten frames below must leave the
    // scale alone.
    animator->SetEnabled(false);  // authored off
  }
  s.rt.RunFrames(10);
  EXPECT_EQ(hint.transform().localScale(), engine::Vec3(2, 2, 1));

  animator->SetEnabled(true);
  // The pulse starts from the moment of switching on; the ten idle frames do not shift it. It
  // multiplies the authored scale on each axis, so x peaks at 2 * 1.05 and z at 1.05. Thirty more
  // frames reach three quarters of the period, the low point at 0.95.
  s.rt.RunFrames(15);  // a quarter of the 1 s period: the top of the pulse
  EXPECT_NEAR(hint.transform().localScale().x, 2 * 1.05f, 1e-4);
  EXPECT_NEAR(hint.transform().localScale().z, 1.05f, 1e-4);
  s.rt.RunFrames(30);
  EXPECT_NEAR(hint.transform().localScale().x, 2 * 0.95f, 1e-4);

  animator->SetEnabled(false);
  // The authored scale is back at once, before another frame runs, and the seven frames after it
  // show that it stays.
  EXPECT_EQ(hint.transform().localScale(), engine::Vec3(2, 2, 1));
  s.rt.RunFrames(7);
  EXPECT_EQ(hint.transform().localScale(), engine::Vec3(2, 2, 1));
}

}  // namespace
}  // namespace platform_test
