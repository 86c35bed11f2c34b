#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "puzzle/PathDrawing.h"

namespace Tavro::Pathlet {

// The referee of a level: turns "a segment snapped" into onPathCompleted and "the finger was
// lifted" into onLevelFail unless every segment is filled, and carries out a paid skip. Keeps
// no state: the filled flags live in the segment displays. One per level.
class LevelManager : public engine::Component {
 public:
  // Every segment's display once; the level is won exactly when all are filled.
  std::vector<engine::Ref<PathDrawing>> pathDrawings;

  // True for an empty list. A display that is gone counts as unfilled.
  bool IsPathCompleted() const;
  void LineCompleted();
  void CheckPathProgress();
  void SkipLevel();
  void IncreaseLevelNumber();
  // Reloading the active scene spawns the level "currentLevel" now names.
  void RestartTheGame();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Tavro::Pathlet
