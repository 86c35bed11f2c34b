#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace Kelro::Brambleton {

// Brings up the idle pop-up, with the medium-rectangle ad beside it, once the player has not
// touched the screen or pressed a key for idleTime seconds of game time. A finger resting on the
// screen counts as touching. While the pop-up is up nothing is counted; closing it starts afresh.
class IdlePopupManager : public engine::Component {
 public:
  engine::Ref<engine::GameObject> idlePopup;
  float idleTime = 30;  // seconds; the remote-config interstitial timer from the first frame on

  void ShowPopup();
  void CloseIdlePopUp();
  void ResetTimer() { _timer = 0; }

  float timer() const { return _timer; }
  bool popupShown() const { return _popupShown; }

 protected:
  void Start() override;
  void Update() override;

 private:
  float _timer = 0;
  bool _popupShown = false;
};

}  // namespace Kelro::Brambleton
