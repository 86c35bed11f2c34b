#pragma once

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

// One panel of the menu registry, as authored: looked up by its exact name.
struct AllMenus {
  std::string name;
  engine::Ref<engine::GameObject> menu;
};
