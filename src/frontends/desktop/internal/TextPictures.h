#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "frontends/desktop/internal/Owned.h"

namespace desktop {

// Lines of text rendered by SDL_ttf, one font size at a time.
class TextRasterizer {
 public:
  static constexpr const char* DefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

  // A missing font logs one error line; Render then gives none.
  explicit TextRasterizer(std::filesystem::path font = DefaultFont);
  ~TextRasterizer();
  TextRasterizer(const TextRasterizer&) = delete;
  TextRasterizer& operator=(const TextRasterizer&) = delete;

  // The text in an opaque colour on a clear ground, ARGB8888, not premultiplied; none when text
  // is off or the line cannot be rendered. Owned by the caller: SDL_FreeSurface.
  SDL_Surface* Render(const std::string& text, int pixels, SDL_Color color);
  // The size Render's picture of the text would have (TTF_SizeUTF8); false when text is off.
  bool Size(const std::string& text, int pixels, int& width, int& height);

 private:
  TTF_Font* FontOfSize(int pixels);

  std::filesystem::path path_;
  bool missing_ = false;
  bool started_ = false;
  std::map<int, Owned<TTF_Font, TTF_CloseFont>> fonts_;
};

// Pictures of text runs by text, size and colour, kept while they are drawn frame after
// frame: a run not drawn in a frame is dropped at its end, so a counting label does not pile
// up pictures.
template <class Picture>
class TextPictureCache {
 public:
  void BeginFrame() {
    for (auto& [key, entry] : entries_) entry.used = false;
  }
  void EndFrame() {
    std::erase_if(entries_, [](const auto& e) { return !e.second.used; });
  }
  void Clear() { entries_.clear(); }
  // The picture of a run, made by `make(Picture&)` the first time; none when make fails.
  template <class Make>
  Picture* Get(const std::string& text, int pixels, SDL_Color color, Make make) {
    Key key{text, pixels, (Uint32{color.r} << 16) | (Uint32{color.g} << 8) | Uint32{color.b}};
    auto found = entries_.find(key);
    if (found == entries_.end()) {
      Entry entry;
      if (!make(entry.picture)) return nullptr;
      found = entries_.emplace(std::move(key), std::move(entry)).first;
    }
    found->second.used = true;
    return &found->second.picture;
  }

 private:
  struct Key {
    std::string text;
    int pixels;
    Uint32 rgb;
    friend auto operator<=>(const Key&, const Key&) = default;
  };
  struct Entry {
    Picture picture;
    bool used = true;
  };
  std::map<Key, Entry> entries_;
};

}  // namespace desktop
