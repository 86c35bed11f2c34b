#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/sdk/HostValue.h"

// Classifies the memory situation from the host runtime's heap figures and the device's RAM
// figures. The first advisor stays: a later one destroys its own object. Survives scene loads.
class MemoryAdvisor : public engine::Component {
 public:
  enum class MemoryState { OK = 0, ApproachingLimit = 1, Critical = 2 };
  // The new state and the available RAM in bytes (-1 for OK).
  using MemoryStateChanged = std::function<void(MemoryState state, std::int64_t availableRam)>;

  static constexpr double CRITICAL_HEAP = 0.2;  // least free fraction of the maximum heap
  static constexpr double NEAR_CRITICAL_HEAP = 0.3;
  static constexpr std::int64_t CRITICAL_RAM_MB = 400;  // least available RAM
  static constexpr std::int64_t NEAR_CRITICAL_RAM_MB = 500;
  static constexpr std::string_view MemoryAdvisorString = "MemoryAdvisor";

  static inline MemoryAdvisor* sInstance = nullptr;

  // Listeners are keyed by owner, so that each removes its own.
  static void AddOnMemoryStateChanged(const void* owner, MemoryStateChanged callback);
  static void RemoveOnMemoryStateChanged(const void* owner);

  // The state for the figures: Critical below CRITICAL_RAM_MB of available RAM, below
  // CRITICAL_HEAP of free heap, or with more heap headroom than available RAM; ApproachingLimit
  // below NEAR_CRITICAL_RAM_MB or NEAR_CRITICAL_HEAP; OK otherwise.
  static MemoryState Classify(std::int64_t availableRam, double freeHeapFraction,
                              std::int64_t heapHeadroom);

  void CalculateMemoryState();
  MemoryState GetMemoryState(bool recalculate);
  void OnRemoteConfigLoad() { CalculateMemoryState(); }

  MemoryState memoryState = MemoryState::OK;
  bool isAwakeDone = false;

 protected:
  void Awake() override;
  void Start() override { CalculateMemoryState(); }
  void OnDestroy() override;

 private:
  bool IsAdvisedSdk() const;
  void CreateHostHandles();
  bool ReadFigures();
  void SetState(MemoryState state);

  static inline std::vector<std::pair<const void*, MemoryStateChanged>> onMemoryStateChanged;

  // The API levels the advisor works on.
  std::array<int, 12> _advisorSDKs = {33, 32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22};
  int _sdkVer = -1;
  engine::HostRef objRuntime;
  engine::HostRef currentActivity;
  engine::HostRef systemService;
  engine::HostRef memoryInfo;
  std::int64_t _maxHeap = 0, _totalMemory = 0, _freeMemory = 0, _usedMemory = 0;
  double _availableHeapPercentage = 0;
  std::int64_t _maxRam = 0, _avlRam = 0, _avlRamMb = 0, _usedRamInBytes = 0;
  double _availableRamInPercentage = 0;
};
