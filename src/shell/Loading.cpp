#include "shell/Loading.h"

#include "flow/PrefsHandler.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/tween/Tweens.h"
#include "shell/SharedUI.h"

using Tavro::Pathlet::PrefsHandler;

Loading::Loading() {
  RegisterMethod("CheckToLoadScene", [this] { CheckToLoadScene(); });
}

void Loading::OnEnable() {
  const bool launchedBefore = PrefsHandler::GetBool(PrefsHandler::IsAlreadyLaunched);
  Invoke("CheckToLoadScene", launchedBefore ? 2.5f : 1.0f);
  // The bar goes on from whatever fill it was given.
  if (engine::Image* bar = fillBar.get())
    engine::Tweens::To(
        *bar, [bar] { return bar->fillAmount(); }, [bar](float f) { bar->SetFillAmount(f); }, 1,
        launchedBefore ? 3.0f : 1.5f);
}

void Loading::CheckToLoadScene() {
  SharedUI* registry = SharedUI::Instance;
  // The registry is made in the same start scene, before this call can come due.
  if (!registry) {
    engine::Log::Error("Loading: no menu registry to load the gameplay scene");
    return;
  }
  registry->SetNextSceneIndex(gameplaySceneIndex);
  registry->StartRoutine(registry->LoadYourAsyncScene());
}
