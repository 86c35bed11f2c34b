#include "scenes/internal/AdKeys.h"

#include <cctype>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/core/SettingsFile.h"

namespace scenes {
namespace {

enum class Form { MaxKey, MaxUnit, AdmobUnit, HashedDevice };

// An empty text passes, so callers check the length as well.
bool AllOf(std::string_view text, int (*test)(int)) {
  // The unsigned type matters: the cctype tests are undefined for negative values other than EOF,
  // and a plain char may be negative for bytes above 127.
  for (unsigned char c : text)
    if (!test(c)) return false;
  return true;
}

int IsKeyCharacter(int c) {
  return std::isalnum(c) || c == '-' || c == '_';
}
int IsLowerHex(int c) {
  return std::isdigit(c) || (c >= 'a' && c <= 'f');
}
int IsUpperHex(int c) {
  return std::isdigit(c) || (c >= 'A' && c <= 'F');
}
int IsDigit(int c) {
  return std::isdigit(c);
}

// "ca-app-pub-" and 16 digits, "/", and 10 digits.
bool IsAdmobUnit(std::string_view text) {
  constexpr std::string_view Prefix = "ca-app-pub-";
  // The exact length, 11 + 16 + 1 + 10 = 38, is settled first, so the fixed positions used below
  // exist.
  if (text.size() != Prefix.size() + 16 + 1 + 10 || !text.starts_with(Prefix)) return false;
  text.remove_prefix(Prefix.size());
  // 27 characters are left: digits at 0 to 15, the slash at 16, digits at 17 to 26.
  return AllOf(text.substr(0, 16), IsDigit) && text[16] == '/' && AllOf(text.substr(17), IsDigit);
}

bool Fits(std::string_view text, Form form) {
  switch (form) {
    case Form::MaxKey:
      return text.size() == 86 && AllOf(text, IsKeyCharacter);
    case Form::MaxUnit:
      return text.size() == 16 && AllOf(text, IsLowerHex);
    case Form::AdmobUnit:
      return IsAdmobUnit(text);
    case Form::HashedDevice:
      return text.size() == 32 && AllOf(text, IsUpperHex);
  }
  return false;
}

const char* Describe(Form form) {
  switch (form) {
    case Form::MaxKey:
      return "86 letters, digits, '-' or '_'";
    case Form::MaxUnit:
      return "16 lowercase hexadecimal digits";
    case Form::AdmobUnit:
      return "ca-app-pub-<16 digits>/<10 digits>";
    case Form::HashedDevice:
      return "32 uppercase hexadecimal digits";
  }
  return "";
}

struct Entry {
  const char* key;
  // A pointer to member, so that one loop can read or assign any of the strings on whichever
  // AdKeys it is given.
  std::string AdKeys::*field;
  Form form;
};

constexpr Entry Entries[] = {
    {"maxSdkKey", &AdKeys::maxSdkKey, Form::MaxKey},
    {"maxInterstitialAdUnitId", &AdKeys::maxInterstitialAdUnitId, Form::MaxUnit},
    {"maxRewardedAdUnitId", &AdKeys::maxRewardedAdUnitId, Form::MaxUnit},
    {"maxBannerAdUnitId", &AdKeys::maxBannerAdUnitId, Form::MaxUnit},
    {"maxMRecAdUnitId", &AdKeys::maxMRecAdUnitId, Form::MaxUnit},
    {"admobBannerId", &AdKeys::admobBannerId, Form::AdmobUnit},
    {"admobCollapsibleBannerId", &AdKeys::admobCollapsibleBannerId, Form::AdmobUnit},
    {"admobRectBannerId", &AdKeys::admobRectBannerId, Form::AdmobUnit},
    {"admobInterstitialId", &AdKeys::admobInterstitialId, Form::AdmobUnit},
    {"admobRewardedId", &AdKeys::admobRewardedId, Form::AdmobUnit},
    {"admobAppOpenId", &AdKeys::admobAppOpenId, Form::AdmobUnit},
    {"consentTestDeviceId", &AdKeys::consentTestDeviceId, Form::HashedDevice},
};

}  // namespace

void AdKeys::AddDefaults(nlohmann::json& defaults) const {
  for (const Entry& entry : Entries) defaults[entry.key] = this->*entry.field;
}

AdKeys AdKeys::Read(const engine::SettingsFile& file) {
  AdKeys keys;
  for (const Entry& entry : Entries) {
    const std::string value = file.GetText(entry.key);
    if (Fits(value, entry.form)) {
      keys.*entry.field = value;
      continue;
    }
    // Keys are not written to the log, whatever they hold.
    engine::Log::Error(std::string("settings: ") + entry.key + " is not " + Describe(entry.form) +
                       "; using the test value");
  }
  return keys;
}

}  // namespace scenes
