#pragma once

#include <SDL.h>

#include <memory>

namespace desktop {

// An owning pointer to an object of a C library that hands out raw pointers with a matching
// free function (SDL, SDL_ttf, cairo): Owned<SDL_Texture, SDL_DestroyTexture>.
template <auto Free>
struct FreeWith {
  template <class T>
  void operator()(T* object) const {
    Free(object);
  }
};
template <class T, auto Free>
using Owned = std::unique_ptr<T, FreeWith<Free>>;

using OwnedSurface = Owned<SDL_Surface, SDL_FreeSurface>;

}  // namespace desktop
