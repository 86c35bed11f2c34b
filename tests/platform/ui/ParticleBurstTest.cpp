/*
 * Runs a burst of twelve pieces through its whole life and checks that they rise, vanish and come
 * back when the emitter is shown again. The fixture builds the emitter and sets it up, the test
 * advances frames, and the helpers read the result from the Images below the emitter.
 */
#include "platform/ui/ParticleBurst.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiScene.h"

namespace platform_test {
namespace {

class ParticleBurstTest : public UiScene, public ::testing::Test {
 protected:
  ParticleBurstTest() {
    // Stays open until the constructor ends, so count and lifetime are set before the build is
    // finished.
    engine::Runtime::BuildScope build(rt);
    engine::GameObject& canvas = MakeCanvas("Canvas").gameObject();
    emitter = &rt.CreateObject("confetti", &canvas);
    emitter->AddComponent<engine::RectTransform>().sizeDelta = {1000, 10};
    burst = &emitter->AddComponent<engine::ParticleBurst>();
    burst->count = 12;
    burst->lifetime = 1;
  }
  // Turns seconds into frames at 60 per second and drops any part of a frame: 0.3 gives 18.
  void RunFor(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) rt.RunFrame();
  }
  int ShownPieces() const {
    // The emitter has no Image of its own, so only pieces are counted, and of those only the
    // active ones.
    auto pieces = emitter->GetComponentsInChildren<engine::Image>();
    return static_cast<int>(std::count_if(pieces.begin(), pieces.end(), [](engine::Image* image) {
      return image->gameObject().activeInHierarchy();
    }));
  }
  float HighestPiece() const {
    // A floor below any real position; it is also the result when there are no pieces.
    float top = -1e9f;
    for (engine::Image* image : emitter->GetComponentsInChildren<engine::Image>())
      top = std::max(top,
                     image->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition.y);
    return top;
  }

  engine::GameObject* emitter = nullptr;
  engine::ParticleBurst* burst = nullptr;
};

// The pieces go up, come down, and are all gone once the longest life has run; then the burst
// is idle until it is shown again, which throws a fresh one.
TEST_F(ParticleBurstTest, ThrowsFallsAndGoesQuiet) {
  rt.RunFrame();
  EXPECT_TRUE(burst->isPlaying());
  EXPECT_EQ(ShownPieces(), 12);
  RunFor(0.3f);
  EXPECT_GT(HighestPiece(), 100);
  // With the frames before it this makes 79, about 1.3 seconds, which is past the lifetime of 1.
  RunFor(1);
  EXPECT_EQ(ShownPieces(), 0);
  EXPECT_FALSE(burst->isPlaying());

  emitter->SetActive(false);
  emitter->SetActive(true);
  EXPECT_TRUE(burst->isPlaying());
  EXPECT_EQ(ShownPieces(), 12);
}

}  // namespace
}  // namespace platform_test
