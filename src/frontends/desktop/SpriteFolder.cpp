#include "frontends/desktop/internal/SpriteFolder.h"

#include <SDL_image.h>

#include <algorithm>

#include "frontends/cli/Excerpt.h"
#include "platform/core/Log.h"

namespace desktop {

bool SpriteFolder::IsPlainName(const std::string& name) {
  // Refusing a leading dot rules out "..", and no slash is allowed below: "a.b" passes, "../a"
  // does not.
  if (name.empty() || name.size() > 128 || name.front() == '.') return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.' || c == ' ';
  });
}

SDL_Surface* SpriteFolder::Load(const std::string& name) {
  if (failed_.count(name)) return nullptr;
  auto fail = [&](const std::string& why) -> SDL_Surface* {
    engine::Log::Error("Sprite \"" + commandline::Excerpt(name) +
                       "\" is drawn as its colour: " + why);
    failed_.insert(name);
    return nullptr;
  };
  if (!IsPlainName(name)) return fail("not a plain file name");
  if (folder_.empty()) return fail("no sprite folder");
  std::filesystem::path file = folder_ / (name + ".png");
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded)
    return fail("cannot load '" + commandline::Excerpt(file.string()) +
                "': " + commandline::Excerpt(IMG_GetError()));
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!converted) return fail(std::string("cannot convert it: ") + SDL_GetError());
  return converted;
}

}  // namespace desktop
