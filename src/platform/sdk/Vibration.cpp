#include "platform/sdk/Vibration.h"

#include <utility>

#include "platform/core/MainThread.h"
#include "platform/sdk/internal/RecordingVibration.h"

namespace engine {
namespace {

std::shared_ptr<VibrationBackend>& Slot() {
  // Made on first use, so calls work before a backend has been installed.
  static std::shared_ptr<VibrationBackend> backend = std::make_shared<RecordingVibration>();
  return backend;
}

}  // namespace

void Vibration::Init() {
  MainThread::Check("Vibration.Init");
  backend().Init();
}

void Vibration::Pop() {
  MainThread::Check("Vibration.Pop");
  backend().Pop();
}

void Vibration::Vibrate() {
  MainThread::Check("Vibration.Vibrate");
  backend().Vibrate(TapMilliseconds);
}

void Vibration::VibratePattern(const std::vector<std::int64_t>& pattern, int repeat) {
  MainThread::Check("Vibration.VibratePattern");
  backend().VibratePattern(pattern, repeat);
}

void Vibration::SetBackend(std::shared_ptr<VibrationBackend> backend) {
  MainThread::Check("Vibration.SetBackend");
  // The old backend loses the slot's ownership here, so a reference obtained earlier from
  // backend() must not be kept across this call.
  Slot() = backend ? std::move(backend) : std::make_shared<RecordingVibration>();
}

VibrationBackend& Vibration::backend() {
  return *Slot();
}

}  // namespace engine
