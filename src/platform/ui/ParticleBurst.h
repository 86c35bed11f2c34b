#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class Image;

// A burst of small coloured pieces thrown up from the object's rect and falling back under
// gravity, fading out at the end of their life: confetti. Each activation throws a new burst;
// once every piece has run its life the pieces hide and the burst asks for no more frames of
// work. The pieces are children of the object, made on the first burst and reused after.
// Positions are in the canvas's reference units; randomness comes from the runtime's generator,
// so a burst is the same on every run with the same seed.
class ParticleBurst : public Component {
 public:
  int count = 80;
  std::vector<Color> colors{Color::Hex(0xffffff)};
  Vec2 pieceSize{22, 14};
  float lifetime = 1.8f;                  // seconds
  float minSpeed = 900, maxSpeed = 1700;  // units a second at the throw
  float spreadDegrees = 35;               // either side of straight up
  float gravity = 2200;                   // units a second squared, downwards

  bool isPlaying() const { return playing_; }

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  struct Piece {
    Image* image = nullptr;
    Vec2 start, velocity;
    float life = 0;
  };
  void MakePieces();
  void Throw();
  void Place(Piece& piece, float t);

  std::vector<Piece> pieces_;
  float elapsed_ = 0;
  bool playing_ = false;
};

}  // namespace engine
