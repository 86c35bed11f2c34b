#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/RoutineHandle.h"
#include "shell/AllMenus.h"

// The menu registry: full menus (one shown at a time; the loading menu is one of them) and
// sub-menus (pop-ups over the current screen), switched by name, and the asynchronous load of
// the gameplay scene. It lives in the start scene and survives every later load, so routines it
// runs are never cut off by the scene they replace.
class SharedUI : public engine::Component {
 public:
  static inline SharedUI* Instance = nullptr;

  // Lookups take the first entry of a name, in array order.
  std::vector<AllMenus> allMenus;
  std::vector<AllMenus> subMenus;
  // Set by the start scene from the settings file (privacyPolicyUrl, storePageUrl).
  std::string privacyPolicyLink;
  std::string moreGamesLink;

  void SwitchMenu(std::string_view menuToShow);
  void SubMenu(std::string_view menuToShow);
  void HideAll();
  void HideAllSubMenus();
  void CloseSubMenu() { HideAllSubMenus(); }
  engine::GameObject* GetMenu(std::string_view menuName) const;
  bool GetActiveMenu(std::string_view menuName) const;
  bool GetActiveSubMenu(std::string_view subMenuName) const;
  void LoadLoadingScreen();

  void SwitchScene();
  engine::Routine DelayToSwitchScene();
  engine::Routine LoadYourAsyncScene();
  void SetNextSceneIndex(int sceneIndex) { _sceneIndexToOpen = sceneIndex; }
  int GetNextSceneIndex() const { return _sceneIndexToOpen; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  int _sceneIndexToOpen = 1;
};
