#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace engine {
class Camera;
class GameObject;
class Runtime;
}  // namespace engine

namespace scenes {
struct LevelView;
}

namespace web {

// The stroke that solves a drawing, as the simulator's trace-solution plays it
// (sim::ScriptRunner::TraceSolution): the hint's solution order, each segment's spline from the
// end it is entered at to the other, placed on the screen by the main camera. Screen points
// (drawable pixels, origin at the bottom left), the first where the finger goes down, then
// about `spacing` pixels apart along the way; none when there is no level, no solution or no
// camera.
std::vector<engine::Vec2> SolutionStroke(const scenes::LevelView& level,
                                         const engine::Camera* camera, float spacing);

// The drawing on screen: the level viewer's, else the one the gameplay scene's spawner shows.
scenes::LevelView LevelOnScreen(engine::Runtime& runtime, engine::GameObject* viewerLevel);

}  // namespace web
