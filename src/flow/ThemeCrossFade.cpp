#include "flow/internal/ThemeCrossFade.h"

#include "flow/Variables.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"

namespace Tavro::Pathlet {

namespace {

void SetThemeGroupAlpha(const engine::Ref<engine::CanvasGroup>& group, float alpha) {
  if (engine::CanvasGroup* g = group.get()) g->alpha = alpha;
}

}  // namespace

engine::Routine ThemeCrossFade::Run(engine::Ref<engine::CanvasGroup> group,
                                    std::function<void()> apply) {
  const float duration = Variables::modeSwitchTime;
  float elapsed = FadeOutHeadStart;
  while (elapsed < duration) {
    elapsed += engine::Time::deltaTime();
    SetThemeGroupAlpha(group, 1 - elapsed / duration);
    co_await engine::NextFrame{};
  }
  apply();
  elapsed = 0;
  while (elapsed < duration) {
    elapsed += engine::Time::deltaTime();
    SetThemeGroupAlpha(group, elapsed / duration);
    co_await engine::NextFrame{};
  }
  // The last step can overshoot: 0.52 s elapsed of 0.5 s gives 1.04, so the alpha is finally set
  // to exactly 1.
  SetThemeGroupAlpha(group, 1);
}

}  // namespace Tavro::Pathlet
