#include "shell/internal/FPSCounter.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

void FPSCounter::Start() {
  if (showFps) {
    _text = gameObject().GetComponent<engine::Text>();
    if (!_text) engine::Log::Error("FPSCounter: no text on " + gameObject().name() + " to show");
  }
  m_FpsNextPeriod = engine::Time::realtimeSinceStartup() + fpsMeasurePeriod;
}

void FPSCounter::Update() {
  ++m_FpsAccumulator;
  if (engine::Time::realtimeSinceStartup() > m_FpsNextPeriod) {
    m_CurrentFps = static_cast<int>(static_cast<float>(m_FpsAccumulator) / fpsMeasurePeriod);
    m_FpsAccumulator = 0;
    // From the previous end, not from now: after a stall the next frames each close a period
    // until the readout has caught up with real time.
    m_FpsNextPeriod += fpsMeasurePeriod;
    if (showFps && _text) _text->text = "Fps: " + std::to_string(m_CurrentFps);
  }
}
