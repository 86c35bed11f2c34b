/*
 * Hashes each drawing command into a 64-bit key, and the frame's size and clear colour into a
 * separate one. A changed command therefore leaves the frame key alone, and a resize alone shows
 * only there, so a caller has to compare both before reusing pixels. The keys rest on std::hash,
 * whose results may differ between library implementations, so they suit comparison within a run,
 * not storage.
 */
#include "platform/render/DrawListKeys.h"

#include <algorithm>
#include <functional>
#include <string_view>

#include "platform/render/DrawList.h"

namespace engine {
namespace {

class Hasher {
 public:
  template <class T>
  void Bytes(const T* data, std::size_t count) {
    Mix(std::hash<std::string_view>{}(
        std::string_view(reinterpret_cast<const char*>(data), count * sizeof(T))));
  }
  template <class T>
  void Vector(const std::vector<T>& v) {
    // Mixing in the length marks where one array ends, so moving elements from one array to the
    // next changes the key input.
    Mix(v.size());
    Bytes(v.data(), v.size());
  }
  template <class T>
  void Value(const T& v) {
    Bytes(&v, 1);
  }
  void Mix(std::uint64_t v) {
    // boost::hash_combine's mixing, widened to 64 bits.
    state_ ^= v + 0x9e3779b97f4a7c15ull + (state_ << 6) + (state_ >> 2);
  }
  std::uint64_t value() const { return state_; }

 private:
  std::uint64_t state_ = 0xcbf29ce484222325ull;
};

}  // namespace

void DrawListKeys::Compute(const DrawList& list, std::vector<std::uint64_t>& commands,
                           std::uint64_t& frame) {
  Hasher whole;
  whole.Value(list.width());
  whole.Value(list.height());
  whole.Value(list.clearColor());
  frame = whole.value();

  commands.clear();
  commands.reserve(list.commands().size());
  for (const DrawList::Command& command : list.commands()) {
    Hasher h;
    if (command.kind == DrawList::Command::Kind::Text) {
      const DrawList::TextRun& run = list.texts()[command.index];
      // The kind goes in first, as 1 for text and 2 for triangles, to keep the two sorts of
      // command apart.
      h.Mix(1);
      h.Bytes(run.text.data(), run.text.size());
      h.Value(run.box);
      h.Value(run.size);
      h.Value(run.color);
      h.Value(run.alignment);
    } else {
      const DrawList::Triangles& batch = list.triangles()[command.index];
      h.Mix(2);
      h.Value(batch.color);
      h.Bytes(batch.sprite.data(), batch.sprite.size());
      h.Vector(batch.vertices);
      h.Vector(batch.uvs);
      h.Vector(batch.indices);
      h.Vector(batch.outline);
    }
    commands.push_back(h.value());
  }
}

std::size_t DrawListKeys::CommonPrefix(const std::vector<std::uint64_t>& a,
                                       const std::vector<std::uint64_t>& b) {
  // Given both ends, mismatch stops at the shorter list: {7, 8, 9} against {7, 8} gives 2, and an
  // empty list gives 0.
  auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  return static_cast<std::size_t>(ia - a.begin());
}

}  // namespace engine
