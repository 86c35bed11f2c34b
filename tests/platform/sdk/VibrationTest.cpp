#include "platform/sdk/Vibration.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/internal/RecordingVibration.h"
#include "support/TraceRecorder.h"

namespace {

using engine::RecordingVibration;

TEST(VibrationTest, CallsReachTheBackendAndEveryHapticIsTraced) {
  auto recorder = std::make_shared<RecordingVibration>();
  engine::Vibration::SetBackend(recorder);
  test_support::TraceRecorder trace;

  engine::Vibration::Init();
  engine::Vibration::Pop();
  engine::Vibration::Vibrate();
  engine::Vibration::VibratePattern({0, 115, 115});

  std::vector<RecordingVibration::Call> expected(4);
  expected[0].kind = RecordingVibration::Kind::Init;
  expected[1].kind = RecordingVibration::Kind::Pop;
  expected[2].kind = RecordingVibration::Kind::Tap;
  expected[2].milliseconds = 50;
  expected[3].kind = RecordingVibration::Kind::Pattern;
  expected[3].pattern = {0, 115, 115};
  expected[3].repeat = -1;
  EXPECT_EQ(recorder->calls(), expected);
  EXPECT_EQ(trace.Json(),
            (std::vector<std::string>{R"(haptic:{"kind":"pop"})", R"(haptic:{"kind":"tap"})",
                                      R"(haptic:{"kind":"pattern"})"}));

  engine::Vibration::SetBackend(nullptr);
  auto* fallback = dynamic_cast<RecordingVibration*>(&engine::Vibration::backend());
  ASSERT_NE(fallback, nullptr);
  EXPECT_NE(fallback, recorder.get());
  EXPECT_TRUE(fallback->calls().empty());
}

}  // namespace
