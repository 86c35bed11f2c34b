#include "platform/render/ShownFrame.h"

namespace engine {

bool ShownFrame::NeedsPaint(const DrawList& list, PixelSize output) {
  if (!spoilt_ && output.width == output_.width && output.height == output_.height &&
      list.SameAs(shown_))
    return false;
  // Only a frame that is painted is copied, and the copy reuses the last one's buffers.
  shown_ = list;
  output_ = output;
  spoilt_ = false;
  return true;
}

}  // namespace engine
