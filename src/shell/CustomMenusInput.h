#pragma once

#include <string>

// The editor's shortcuts: the project's scenes and the folder of character templates.
struct CustomMenusInput {
  std::string pluginsScene = "Scenes/Plugins";
  std::string gamePlayScene = "Scenes/GamePlayScene";
  std::string menuScene = "Scenes/MenuScene";
  std::string npcFolder = "NPC";
};
