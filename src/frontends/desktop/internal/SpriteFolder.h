#pragma once

#include <SDL.h>

#include <filesystem>
#include <set>
#include <string>

namespace desktop {

// Sprite pictures by name: `<name>.png` in one folder. A name is a plain file name, never a
// path that could leave the folder.
class SpriteFolder {
 public:
  explicit SpriteFolder(std::filesystem::path folder = {}) : folder_(std::move(folder)) {}

  // The picture as ARGB8888 (not premultiplied), or none after one error line per name: the
  // sprite is then drawn as its colour. Owned by the caller: SDL_FreeSurface.
  SDL_Surface* Load(const std::string& name);
  static bool IsPlainName(const std::string& name);

 private:
  std::filesystem::path folder_;
  std::set<std::string> failed_;
};

}  // namespace desktop
