#include "shell/SharedUI.h"

#include <memory>
#include <string>

#include "flow/Variables.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneManager.h"

namespace {

// A panel that was destroyed counts as not there.
bool IsActive(const AllMenus& entry) {
  const engine::GameObject* panel = entry.menu.get();
  return panel && panel->activeSelf();
}

void Hide(const std::vector<AllMenus>& menus) {
  for (const AllMenus& entry : menus)
    if (engine::GameObject* panel = entry.menu.get()) panel->SetActive(false);
}

}  // namespace

void SharedUI::Awake() {
  Instance = this;
  engine::DontDestroyOnLoad(gameObject());
  LoadLoadingScreen();
  HideAllSubMenus();
}

void SharedUI::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void SharedUI::SwitchMenu(std::string_view menuToShow) {
  // A menu already showing is left untouched; hiding and showing it again would rerun its
  // OnEnable, which for the loading screen means a second timer and load.
  if (GetActiveMenu(menuToShow)) return;
  // Hidden before the lookup, so an unknown name leaves no menu on screen, only the log line.
  HideAll();
  if (engine::GameObject* panel = GetMenu(menuToShow)) {
    panel->SetActive(true);
    return;
  }
  engine::Log::Info("No Menu Found! " + std::string(menuToShow));
}

void SharedUI::SubMenu(std::string_view menuToShow) {
  HideAllSubMenus();
  for (const AllMenus& entry : subMenus) {
    if (entry.name != menuToShow) continue;
    if (engine::GameObject* panel = entry.menu.get()) panel->SetActive(true);
    // The first match ends the search even if its panel is gone. An unknown name just closes all
    // sub-menus, without a log line.
    return;
  }
}

void SharedUI::HideAll() {
  Hide(allMenus);
}

void SharedUI::HideAllSubMenus() {
  Hide(subMenus);
}

engine::GameObject* SharedUI::GetMenu(std::string_view menuName) const {
  for (const AllMenus& entry : allMenus)
    if (entry.name == menuName) return entry.menu.get();
  return nullptr;
}

bool SharedUI::GetActiveMenu(std::string_view menuName) const {
  // Looks past inactive entries, so with a duplicated name any active one counts, whereas GetMenu
  // stops at the first.
  for (const AllMenus& entry : allMenus)
    if (entry.name == menuName && IsActive(entry)) return true;
  return false;
}

bool SharedUI::GetActiveSubMenu(std::string_view subMenuName) const {
  for (const AllMenus& entry : subMenus)
    if (entry.name == subMenuName && IsActive(entry)) return true;
  return false;
}

void SharedUI::LoadLoadingScreen() {
  SwitchMenu(Variables::Loading);
}

void SharedUI::SwitchScene() {
  StartRoutine(LoadYourAsyncScene());
}

engine::Routine SharedUI::DelayToSwitchScene() {
  engine::WaitForSeconds delay{2};
  co_await delay;
  StartRoutine(LoadYourAsyncScene());
}

engine::Routine SharedUI::LoadYourAsyncScene() {
  // The index is read when this routine runs, so it must be set beforehand; through
  // DelayToSwitchScene, a change during the two-second wait still counts.
  std::shared_ptr<engine::AsyncOperation> load =
      engine::SceneManager::LoadSceneAsync(_sceneIndexToOpen);
  engine::NextFrame frame;
  while (load && !load->isDone) co_await frame;
}
