#pragma once

#include <string>
#include <unordered_map>

#include "platform/core/Math.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"

namespace engine {

// The labels' layouts kept from frame to frame by everything they are made from, so that a
// label that did not change is not measured again: a still frame costs one comparison a label
// and allocates nothing. A label not drawn in a frame is forgotten at its end.
class TextLayoutCache {
 public:
  void BeginFrame();
  // The label's layout, made again only when one of its inputs changed.
  const LaidOutText& Get(const Text& text, Rect box, float pixelsPerUnit);
  void EndFrame();

 private:
  struct Entry {
    std::string text;
    float fontSize = 0, minFontSize = 0, pixelsPerUnit = 0;
    Text::Align alignment = Text::Align::MiddleCenter;
    bool wrap = false;
    Rect box;
    LaidOutText laid;
    bool used = false;
    bool Same(const Text& t, Rect b, float ppu) const;
  };
  // By label: a label destroyed and another made at its address differs in its inputs or lays
  // out the same.
  std::unordered_map<const Text*, Entry> entries_;
};

}  // namespace engine
