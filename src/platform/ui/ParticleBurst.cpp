/*
 * Throws a set of small images upwards each time the component is enabled and moves them under
 * gravity until their lives run out. The pieces are child objects, made on the first enable and
 * reused by later throws. Throw gives each its random start, velocity and life; Update then
 * advances one clock shared by all and lets Place work out position and alpha from it. Playing
 * ends when no piece is left alive.
 */
#include "platform/ui/ParticleBurst.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {
constexpr float DegreesToRadians = 3.14159265f / 180;
constexpr float FadeShare = 0.3f;  // the last share of a piece's life fades it out
}  // namespace

void ParticleBurst::OnEnable() {
  // Once pieces exist, later changes to count or pieceSize do not reach them.
  if (pieces_.empty()) MakePieces();
  Throw();
}

void ParticleBurst::OnDisable() {
  playing_ = false;
}

void ParticleBurst::MakePieces() {
  Runtime& runtime = Runtime::Current();
  // A negative count means no pieces; cast directly to an unsigned size it would become enormous.
  pieces_.resize(static_cast<std::size_t>(std::max(count, 0)));
  for (std::size_t i = 0; i < pieces_.size(); ++i) {
    GameObject& object = runtime.CreateObject("Piece " + std::to_string(i), &gameObject());
    auto& rect = object.AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = {0.5f, 0};
    rect.sizeDelta = pieceSize;
    pieces_[i].image = &object.AddComponent<Image>();
    // Otherwise flying pieces would take presses meant for the widgets behind them.
    pieces_[i].image->raycastTarget = false;
  }
}

// Every piece starts at a random point along the bottom of the rect, thrown up within the
// spread, with a colour of its own and a life a little shorter or longer than the others.
void ParticleBurst::Throw() {
  const RectTransform* own = gameObject().GetComponent<RectTransform>();
  const float width = own ? own->sizeDelta.x : 0;
  for (std::size_t i = 0; i < pieces_.size(); ++i) {
    Piece& piece = pieces_[i];
    const float angle = Random::Range(-spreadDegrees, spreadDegrees) * DegreesToRadians;
    const float speed = Random::Range(minSpeed, maxSpeed);
    piece.start = {Random::Range(-0.5f, 0.5f) * width, 0};
    // The angle is measured from straight up, so sine gives the sideways part: at 0 degrees all
    // the speed goes into y.
    piece.velocity = {speed * std::sin(angle), speed * std::cos(angle)};
    piece.life = lifetime * Random::Range(0.75f, 1.f);
    Color color = colors.empty() ? Color{} : colors[i % colors.size()];
    piece.image->color = color;
    // Pieces that ran out in an earlier throw were deactivated by Update and have to be woken
    // again.
    piece.image->gameObject().SetActive(true);
    Place(piece, 0);
  }
  elapsed_ = 0;
  playing_ = !pieces_.empty();
}

void ParticleBurst::Update() {
  if (!playing_) return;
  elapsed_ += Time::deltaTime();
  bool anyAlive = false;
  for (Piece& piece : pieces_) {
    // The active flag doubles as the mark of a living piece, so one that has run out is skipped
    // until the next throw.
    if (!piece.image->gameObject().activeSelf()) continue;
    if (elapsed_ >= piece.life) {
      piece.image->gameObject().SetActive(false);
      continue;
    }
    anyAlive = true;
    Place(piece, elapsed_);
  }
  playing_ = anyAlive;
}

// Position comes straight from the time since the throw rather than from the previous frame, so
// the frame rate does not bend the path.
void ParticleBurst::Place(Piece& piece, float t) {
  auto* rect = piece.image->gameObject().GetComponent<RectTransform>();
  rect->anchoredPosition = {piece.start.x + piece.velocity.x * t,
                            piece.start.y + piece.velocity.y * t - 0.5f * gravity * t * t};
  // A life of 2 seconds starts fading at 1.4; at 1.7 the alpha is 0.3 / 0.6, or 0.5.
  const float fadeFrom = piece.life * (1 - FadeShare);
  const float alpha =
      t <= fadeFrom ? 1 : std::clamp((piece.life - t) / (piece.life - fadeFrom), 0.f, 1.f);
  // Replaces any alpha that came with the entry in colors.
  piece.image->color.a = alpha;
}

}  // namespace engine
