#pragma once

namespace engine {
class Runtime;
}

namespace scenes {

struct AdKeys;

// The start scene's advertising services, each on an object of its own that survives every
// later scene load: the facade and the reward route, the mediation and the direct network's
// managers, app-open ads and consent.
void BuildAdServices(engine::Runtime& runtime, const AdKeys& keys);

}  // namespace scenes
