/*
 * Reads heap and RAM figures through the host bridge, classifies them and tells listeners when the
 * state changes. A calculation runs at start, on remote-config load and on request. The host
 * handles are created by the first calculation on an advised API level and reused later. The
 * listener list is static, so it does not depend on an advisor being alive.
 */
#include "services/MemoryAdvisor.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/sdk/HostBridge.h"

namespace {

constexpr std::int64_t BytesPerMb = 1024 * 1024;
constexpr std::string_view RuntimeClass = "java.lang.Runtime";
constexpr std::string_view MemoryInfoClass = "android.app.ActivityManager$MemoryInfo";

// Folds two absences into one: no answer from the host, and an answer that is not a long.
std::optional<std::int64_t> Long(const std::optional<engine::HostValue>& value) {
  return value ? value->AsLong() : std::nullopt;
}

engine::HostRef ObjectOf(const std::optional<engine::HostValue>& value) {
  return value ? value->AsObject() : nullptr;
}

// 1 - part / whole; a whole the host does not know leaves nothing free.
double FreeFraction(std::int64_t part, std::int64_t whole) {
  // With 192 used of 256 this gives 0.25. The 0.0 for an unknown maximum heap lies below
  // CRITICAL_HEAP, so it classifies as Critical.
  return whole > 0 ? 1.0 - static_cast<double>(part) / static_cast<double>(whole) : 0.0;
}

}  // namespace

void MemoryAdvisor::AddOnMemoryStateChanged(const void* owner, MemoryStateChanged callback) {
  onMemoryStateChanged.emplace_back(owner, std::move(callback));
}

// Removes every entry of the owner, which may have added several.
void MemoryAdvisor::RemoveOnMemoryStateChanged(const void* owner) {
  std::erase_if(onMemoryStateChanged, [owner](const auto& entry) { return entry.first == owner; });
}

MemoryAdvisor::MemoryState MemoryAdvisor::Classify(std::int64_t availableRam,
                                                   double freeHeapFraction,
                                                   std::int64_t heapHeadroom) {
  // The limits are strict: exactly 400 MB is not yet critical. The last test catches a heap that
  // could outgrow the RAM left: 512 MB of headroom with 450 MB available is Critical, though both
  // other tests pass.
  if (availableRam < CRITICAL_RAM_MB * BytesPerMb || freeHeapFraction < CRITICAL_HEAP ||
      heapHeadroom > availableRam)
    return MemoryState::Critical;
  // Reached only when no critical test held; 450 MB available with half the heap free and 200 MB
  // of headroom ends here.
  if (availableRam < NEAR_CRITICAL_RAM_MB * BytesPerMb || freeHeapFraction < NEAR_CRITICAL_HEAP)
    return MemoryState::ApproachingLimit;
  return MemoryState::OK;
}

void MemoryAdvisor::Awake() {
  if (sInstance && sInstance != this) {
    engine::Destroy(gameObject());
    return;
  }
  if (isAwakeDone) return;
  sInstance = this;
  isAwakeDone = true;
  engine::DontDestroyOnLoad(gameObject());
}

void MemoryAdvisor::OnDestroy() {
  // A duplicate destroyed by Awake must not clear the pointer to the first advisor.
  if (sInstance == this) sInstance = nullptr;
}

bool MemoryAdvisor::IsAdvisedSdk() const {
  // An unknown API level is -1, which is not in the list and so counts as not advised.
  return std::find(_advisorSDKs.begin(), _advisorSDKs.end(), _sdkVer) != _advisorSDKs.end();
}

void MemoryAdvisor::CreateHostHandles() {
  objRuntime = ObjectOf(engine::HostBridge::CallStatic(RuntimeClass, "getRuntime"));
  currentActivity = engine::HostBridge::CurrentActivity();
  systemService =
      ObjectOf(engine::HostBridge::Call(currentActivity, "getSystemService", {"activity"}));
  // CalculateMemoryState takes a non-null memoryInfo as the sign that the handles exist.
  memoryInfo = engine::HostBridge::New(MemoryInfoClass);
}

bool MemoryAdvisor::ReadFigures() {
  // The host fills memoryInfo in place, so this call has to come before the two field reads below.
  engine::HostBridge::Call(systemService, "getMemoryInfo", {memoryInfo});
  std::optional<std::int64_t> maxHeap = Long(engine::HostBridge::Call(objRuntime, "maxMemory"));
  std::optional<std::int64_t> total = Long(engine::HostBridge::Call(objRuntime, "totalMemory"));
  std::optional<std::int64_t> free = Long(engine::HostBridge::Call(objRuntime, "freeMemory"));
  std::optional<std::int64_t> maxRam = Long(engine::HostBridge::Get(memoryInfo, "totalMem"));
  std::optional<std::int64_t> avlRam = Long(engine::HostBridge::Get(memoryInfo, "availMem"));
  // Checked before any member is written, so a partial answer leaves the previous figures whole.
  if (!maxHeap || !total || !free || !maxRam || !avlRam) return false;
  _maxHeap = *maxHeap;
  _totalMemory = *total;
  _freeMemory = *free;
  // The total is the heap claimed so far, not its maximum. With maximum 256, total 128 and free
  // 64, 64 is used and the free fraction is 0.75.
  _usedMemory = _totalMemory - _freeMemory;
  _availableHeapPercentage = FreeFraction(_usedMemory, _maxHeap);
  _maxRam = *maxRam;
  _avlRam = *avlRam;
  _avlRamMb = _avlRam / BytesPerMb;
  _usedRamInBytes = _maxRam - _avlRam;
  _availableRamInPercentage = FreeFraction(_usedRamInBytes, _maxRam);
  return true;
}

void MemoryAdvisor::CalculateMemoryState() {
  if (!memoryInfo) {
    std::optional<engine::HostValue> level =
        engine::HostBridge::GetStatic("android.os.Build$VERSION", "SDK_INT");
    _sdkVer = level ? level->AsInt().value_or(-1) : -1;
    if (IsAdvisedSdk()) CreateHostHandles();
  }
  if (!IsAdvisedSdk()) {
    SetState(MemoryState::OK);
    return;
  }
  if (!ReadFigures()) {
    engine::Log::Error(std::string(MemoryAdvisorString) +
                       ": the host gave no memory figures; the state stays as it was");
    return;
  }
  // The headroom is what the heap may still grow by: 256 less 64 used is 192.
  SetState(Classify(_avlRam, _availableHeapPercentage, _maxHeap - _usedMemory));
}

MemoryAdvisor::MemoryState MemoryAdvisor::GetMemoryState(bool recalculate) {
  if (recalculate) CalculateMemoryState();
  return memoryState;
}

void MemoryAdvisor::SetState(MemoryState state) {
  if (state != memoryState) {
    const std::int64_t ram = state == MemoryState::OK ? -1 : _avlRam;
    // A copy: a listener may remove itself.
    auto listeners = onMemoryStateChanged;
    for (auto& [owner, listener] : listeners) listener(state, ram);
  }
  // Stored after the listeners have run: during the callbacks memoryState still holds the old
  // state, and the new one is their argument.
  memoryState = state;
}
