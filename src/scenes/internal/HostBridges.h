#pragma once

namespace engine {
class Runtime;
}

namespace scenes {

// The host bridges of the start scene, each on its own object: the driver of the host-side
// component (UseOfPrefListner) and the memory advisor.
void BuildHostBridges(engine::Runtime& runtime);

}  // namespace scenes
