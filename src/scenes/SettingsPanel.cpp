#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/internal/GameplayParts.h"
#include "scenes/internal/ScreenLayout.h"
#include "scenes/internal/SoundSetup.h"
#include "scenes/internal/Themed.h"
#include "scenes/internal/UiBuild.h"
#include "shell/Setting.h"

namespace scenes {
namespace {

// Non-owning pointers into one row, carrying the widgets from ToggleRow to the Setting fields and
// the listener.
struct Toggle {
  engine::Button* button = nullptr;
  engine::GameObject* on = nullptr;
  engine::GameObject* off = nullptr;
};

// One row of the panel: a wide button whose two labels the panel swaps for on and off.
// The card's rows from its top: the title with the close button, then one a row.
constexpr float SettingsRowGap = 40;
constexpr float SettingsRowWidth = 760;
float SettingsRow(int row) {
  return -(20 + MinTarget / 2 + static_cast<float>(row) * (MinTarget + SettingsRowGap));
}
constexpr engine::Vec2 SettingsCard{900, 20 + 5 * MinTarget + 4 * SettingsRowGap + 30};

Toggle ToggleRow(engine::Runtime& runtime, engine::GameObject& card, const char* name,
                 const std::string& what, int row) {
  Toggle toggle;
  toggle.button = &ThemedButton(runtime, card, name, "", 52);
  PlaceAt(toggle.button->gameObject(), {0.5f, 1}, {SettingsRowWidth, MinTarget},
          {0, SettingsRow(row)});
  toggle.on = &ThemedLabel(runtime, toggle.button->gameObject(), name + std::string("On"),
                           what + ": On", 56)
                   .gameObject();
  toggle.off = &ThemedLabel(runtime, toggle.button->gameObject(), name + std::string("Off"),
                            what + ": Off", 56)
                    .gameObject();
  toggle.off->SetActive(false);
  return toggle;
}

}  // namespace

engine::GameObject& BuildSettingsPanel(engine::Runtime& runtime, engine::GameObject& canvas) {
  engine::GameObject& card = ModalCard(runtime, canvas, "settingMenu", SettingsCard);
  engine::GameObject& panel = *card.parent();
  engine::Text& title = ThemedLabel(runtime, card, "Title", "Settings", 84);
  PlaceAt(title.gameObject(), {0.5f, 1}, {560, 130}, {0, SettingsRow(0)});

  const Toggle sound = ToggleRow(runtime, card, "soundBtn", "♪  Sound", 1);
  const Toggle haptics = ToggleRow(runtime, card, "hapticsBtn", "≋  Haptics", 2);
  engine::Button& mode = ThemedButton(runtime, card, "modeBtn", "", 56);
  PlaceAt(mode.gameObject(), {0.5f, 1}, {SettingsRowWidth, MinTarget}, {0, SettingsRow(3)});
  engine::Text& modeLabel = ThemedLabel(runtime, mode.gameObject(), "Label", "Theme", 56);
  PlaceAt(modeLabel.gameObject(), {0.42f, 0.5f}, {420, 120});
  engine::GameObject& icon = runtime.CreateObject("modeIcon", &mode.gameObject());
  PlaceAt(icon, {0.82f, 0.5f}, {110, 110});
  ThemedLabel(runtime, icon, "Glyph", "◐", 84, &Palette::accent);
  engine::Button& privacy = ThemedButton(runtime, card, "privacyBtn", "Privacy policy", 52);
  PlaceAt(privacy.gameObject(), {0.5f, 1}, {SettingsRowWidth, MinTarget}, {0, SettingsRow(4)});
  engine::Button& close = ThemedButton(runtime, card, "settingCloseBtn", "✕", 64);
  PlaceAt(close.gameObject(), {1, 1}, {MinTarget, MinTarget},
          {-(20 + MinTarget / 2), SettingsRow(0)});

  auto& setting = panel.AddComponent<Setting>();
  setting.soundOn = sound.on;
  setting.soundOff = sound.off;
  setting.hapticsOn = haptics.on;
  setting.hapticsOff = haptics.off;
  setting.buttonClickAudio = GameClip("click");
  setting.modeIcon = &icon.transform();
  setting.darkModeZRotation = 0;
  setting.lightModeZRotation = 180;
  // The bindings an editor makes on the panel's buttons.
  sound.button->AddListener(&setting, &Setting::SoundButtonClick);
  haptics.button->AddListener(&setting, &Setting::HapticButtonClick);
  mode.AddListener(&setting, &Setting::ModeButtonClick);
  privacy.AddListener(&setting, &Setting::OpenPrivacyPolicy);
  close.AddListener(&setting, &Setting::CloseSetting);
  panel.SetActive(false);
  return panel;
}

}  // namespace scenes
