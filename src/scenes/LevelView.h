#pragma once

#include <optional>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "puzzle/HintManager.h"
#include "puzzle/LevelManager.h"
#include "puzzle/PathDrawing.h"
#include "puzzle/SplineControllerHandler.h"

namespace scenes {

// What there is to read of a level instance, from its root object: the sandbox's level or the
// app's spawned drawing.
struct LevelView {
  engine::GameObject* root = nullptr;
  std::optional<int> number;  // the drawing's number; none for a level read from a file

  explicit operator bool() const { return root != nullptr; }
  template <class T>
  T* Find() const {
    return root ? root->GetComponentInChildren<T>(true) : nullptr;
  }
  Tavro::Pathlet::SplineControllerHandler* tracer() const {
    return Find<Tavro::Pathlet::SplineControllerHandler>();
  }
  Tavro::Pathlet::HintManager* hintManager() const { return Find<Tavro::Pathlet::HintManager>(); }
  Tavro::Pathlet::LevelManager* levelManager() const {
    return Find<Tavro::Pathlet::LevelManager>();
  }
  // Segments are built in file order, so the hierarchy order is the file order.
  std::vector<Tavro::Pathlet::PathDrawing*> pathDrawings() const {
    return root ? root->GetComponentsInChildren<Tavro::Pathlet::PathDrawing>(true)
                : std::vector<Tavro::Pathlet::PathDrawing*>{};
  }
};

// The drawing the gameplay scene's spawner shows, with its level number; none without one.
LevelView SpawnedLevel(engine::Runtime& runtime);

}  // namespace scenes
