#include "ads/Callbacks.h"

#include "ads/AdsCaller.h"
#include "flow/Variables.h"
#include "platform/core/SceneManager.h"
#include "puzzle/EventManager.h"
#include "services/AnalyticsManager.h"

using Tavro::Pathlet::EventManager;

Callbacks::Callbacks() {
  RegisterMethod("GiveReward", [this] { GiveReward(); });
}

void Callbacks::Awake() {
  Instance = this;
}

void Callbacks::Start() {
  engine::DontDestroyOnLoad(gameObject());
}

void Callbacks::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void Callbacks::RewardedAdWatched() {
  // The networks' notifications never raise game signals themselves: the payout runs later, from
  // the main loop's delayed calls.
  Invoke("GiveReward", RewardDelay);
}

void Callbacks::GiveReward() {
  switch (Variables::rewardType) {
    case Variables::ObjectType::Hint:
      EventManager::InvokeDisplayHint();
      break;
    case Variables::ObjectType::SkipLevel:
      EventManager::InvokeSkipLevel();
      break;
    case Variables::ObjectType::None:
      break;
  }
  // A reward postpones the next interstitial by a full countdown and cancels one that was due.
  if (AdsCaller::Instance) AdsCaller::Instance->ResetAdTimer();
  RewardReceivedEvent();
}

void Callbacks::RewardReceivedEvent() {
  if (AnalyticsManager::Instance)
    AnalyticsManager::Instance->SendRewardReceivedEvent(
        Variables::ObjectTypeName(Variables::rewardType));
}
