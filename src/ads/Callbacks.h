#pragma once

#include "platform/core/Component.h"

// The single road by which an earned reward comes back from either ad network: 0.2 s later, on
// the main loop, it raises the hint or skip signal, restarts the interstitial countdown and
// reports the reward. A later instance takes over.
class Callbacks : public engine::Component {
 public:
  static inline Callbacks* Instance = nullptr;

  Callbacks();

  // The network says the user earned the reward; pays it 0.2 s later.
  void RewardedAdWatched();
  void GiveReward();
  void RewardReceivedEvent();

  static constexpr float RewardDelay = 0.2f;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};
