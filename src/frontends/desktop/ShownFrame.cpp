#include "frontends/desktop/ShownFrame.h"

#include "platform/render/DrawListKeys.h"

namespace desktop {

bool ShownFrame::NeedsPaint(const engine::DrawList& list, engine::PixelSize output) {
  std::uint64_t frame = 0;
  engine::DrawListKeys::Compute(list, next_, frame);
  // The list's keys do not cover the output it is scaled to.
  frame ^= (static_cast<std::uint64_t>(static_cast<std::uint32_t>(output.width)) << 32) ^
           static_cast<std::uint32_t>(output.height);
  if (!spoilt_ && frame == shownFrame_ && next_ == shown_) return false;
  shown_.swap(next_);
  shownFrame_ = frame;
  spoilt_ = false;
  return true;
}

}  // namespace desktop
