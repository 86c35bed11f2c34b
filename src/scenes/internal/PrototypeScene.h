#pragma once

namespace engine {
class Runtime;
}

namespace scenes {

inline constexpr const char* PrototypeSceneName = "Prototype";

// A developer's test bed for the capture and direction rules, outside the game's scenes: a
// house-shaped polyline of five joints traced by InputSpline (with its marker and drawn line),
// and a four-point spline whose two end records SplineInput searches. Everything it does goes
// to the log.
void BuildPrototypeScene(engine::Runtime& runtime);

}  // namespace scenes
