#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"

// The loading screen: each time its panel becomes active it fills the bar and, a little before
// the bar is full, asks the menu registry to load the gameplay scene. A first launch waits
// 1.0 s (bar 1.5 s); later launches wait 2.5 s (bar 3.0 s).
class Loading : public engine::Component {
 public:
  engine::Ref<engine::Image> fillBar;
  int gameplaySceneIndex = 1;

  Loading();
  void CheckToLoadScene();

 protected:
  void OnEnable() override;
};
