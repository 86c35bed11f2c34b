#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Runtime;
}

namespace scenes {
struct LevelView;
}

namespace web {

// The layout record of the screen, as the simulator's `layout` command writes it:
// {"k":"layout", screen, level, elements}, in dp from the screen's top left.
nlohmann::ordered_json PageLayoutRecord(engine::Runtime& runtime, const scenes::LevelView& level);

// The interactive elements of a layout record by object name, placed on a canvas of that CSS
// size: {"NAME": {"x", "y" (the centre), "box": [x, y, w, h]}} in CSS pixels from the canvas's
// top left. The record's dp become CSS pixels by the canvas's CSS size over the screen's dp size,
// whatever the density (a phone's CSS pixel is a dp, a desktop's is not). Of two elements of one
// name the one in front is kept, since a tap there reaches it. None from a record of no screen.
nlohmann::ordered_json ButtonsOnCanvas(const nlohmann::ordered_json& record, double cssWidth,
                                       double cssHeight);

}  // namespace web
