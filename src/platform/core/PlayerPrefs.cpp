/*
 * Forwards each call to the key-value store of the current runtime, so nothing is kept here and a
 * runtime must exist before a call is made. The calls that change the store first pass their own
 * name to MainThread::Check; the reads skip that step.
 */
#include "platform/core/PlayerPrefs.h"

#include "platform/core/Runtime.h"

namespace engine {

std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
  return Runtime::Current().store().GetInt(key, defaultValue);
}
void PlayerPrefs::SetInt(std::string_view key, std::int32_t value) {
  MainThread::Check("PlayerPrefs.SetInt");
  Runtime::Current().store().SetInt(key, value);
}
bool PlayerPrefs::HasKey(std::string_view key) {
  return Runtime::Current().store().HasKey(key);
}
void PlayerPrefs::DeleteKey(std::string_view key) {
  MainThread::Check("PlayerPrefs.DeleteKey");
  Runtime::Current().store().DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
  MainThread::Check("PlayerPrefs.DeleteAll");
  Runtime::Current().store().DeleteAll();
}

bool PlayerPrefs::RecoveredFromDamage() {
  return Runtime::Current().store().RecoveredFromDamage();
}

}  // namespace engine
