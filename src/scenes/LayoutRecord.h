#pragma once

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Runtime;
}

namespace scenes {

struct LevelView;

// The members of a "layout" record: the screen (its size, density and safe area), the drawing
// on it (its box, the colour behind it and its lines' colours; null without one) and every
// visible UI element, back to front. Sizes in dp, boxes [x, y, w, h] from the top left.
nlohmann::ordered_json LayoutRecord(engine::Runtime& runtime, const LevelView& level);

}  // namespace scenes
