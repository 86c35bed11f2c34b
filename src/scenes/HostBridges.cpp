#include "scenes/internal/HostBridges.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "services/MemoryAdvisor.h"
#include "services/UseOfPrefListner.h"

namespace scenes {

void BuildHostBridges(engine::Runtime& runtime) {
  runtime.CreateObject("PrefListner").AddComponent<Harbex::UseOfPrefListner>();
  runtime.CreateObject("MemoryAdvisor").AddComponent<MemoryAdvisor>();
}

}  // namespace scenes
