#pragma once

namespace engine {

// Which way round a rotation tween goes.
enum class RotateMode {
  Fast,           // the shorter way, never more than half a turn
  FastBeyond360,  // straight to the number asked for, whole turns included
};

}  // namespace engine
