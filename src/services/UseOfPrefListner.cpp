#include "services/UseOfPrefListner.h"

#include "platform/core/SceneManager.h"
#include "services/internal/PrefListner.h"

namespace Harbex {

UseOfPrefListner::UseOfPrefListner() {
  // Invoke finds its target by this string, so both names must match those used in Awake.
  RegisterMethod("SetWaitTimer", [this] { SetWaitTimer(); });
  RegisterMethod("SetHandler", [this] { SetHandler(); });
}

void UseOfPrefListner::Awake() {
  engine::DontDestroyOnLoad(gameObject());
  PrefListner::StartListening();
  SetHandler();
  Invoke("SetWaitTimer", 1);
  Invoke("SetHandler", 2);
  Invoke("SetHandler", 3);
}

void UseOfPrefListner::SetHandler() {
  PrefListner::SetHandler();
}

void UseOfPrefListner::SetWaitTimer() {
  PrefListner::UpdateWaitTime(WaitTime);
  SetHandler();
}

}  // namespace Harbex
