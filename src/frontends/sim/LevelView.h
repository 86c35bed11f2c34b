#pragma once

#include <optional>
#include <vector>

#include "platform/core/GameObject.h"
#include "puzzle/HintManager.h"
#include "puzzle/PathDrawing.h"
#include "puzzle/SplineControllerHandler.h"

namespace sim {

// What the pointer commands and the state record read of the drawing being played: the
// sandbox's level or the spawned drawing of the app, found from its root object.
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
  // Segments are built in file order, so the hierarchy order is the file order.
  std::vector<Tavro::Pathlet::PathDrawing*> pathDrawings() const {
    return root ? root->GetComponentsInChildren<Tavro::Pathlet::PathDrawing>(true)
                : std::vector<Tavro::Pathlet::PathDrawing*>{};
  }
};

}  // namespace sim
