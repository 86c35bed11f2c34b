#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

// An on-screen frame-rate readout, measured over fixed periods of real time.
class FPSCounter : public engine::Component {
 public:
  static constexpr float fpsMeasurePeriod = 0.5f;  // seconds

  bool showFps = false;

  int currentFps() const { return m_CurrentFps; }
  int accumulatedFrames() const { return m_FpsAccumulator; }
  float nextPeriod() const { return m_FpsNextPeriod; }
  engine::Text* text() const { return _text.get(); }

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Ref<engine::Text> _text;  // on the same object; looked up only when shown
  int m_FpsAccumulator = 0;
  float m_FpsNextPeriod = 0;  // real time since start-up, seconds
  int m_CurrentFps = 0;
};
