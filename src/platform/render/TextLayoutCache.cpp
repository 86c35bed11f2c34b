#include "platform/render/TextLayoutCache.h"

namespace engine {

bool TextLayoutCache::Entry::Same(const Text& t, Rect b, float ppu) const {
  return t.fontSize == fontSize && t.minFontSize == minFontSize && ppu == pixelsPerUnit &&
         t.alignment == alignment && t.wrap == wrap && b == box && t.text == text;
}

void TextLayoutCache::BeginFrame() {
  for (auto& [label, entry] : entries_) entry.used = false;
}

const LaidOutText& TextLayoutCache::Get(const Text& text, Rect box, float pixelsPerUnit) {
  auto [found, made] = entries_.try_emplace(&text);
  Entry& entry = found->second;
  if (made || !entry.Same(text, box, pixelsPerUnit)) {
    entry.text = text.text;
    entry.fontSize = text.fontSize;
    entry.minFontSize = text.minFontSize;
    entry.pixelsPerUnit = pixelsPerUnit;
    entry.alignment = text.alignment;
    entry.wrap = text.wrap;
    entry.box = box;
    entry.laid = LayOutText(text, box, pixelsPerUnit);
  }
  entry.used = true;
  return entry.laid;
}

void TextLayoutCache::EndFrame() {
  std::erase_if(entries_, [](const auto& e) { return !e.second.used; });
}

}  // namespace engine
