#include "platform/adnetworks/PrimaryAdTypes.h"

namespace engine {

std::string_view AppStateName(AppState state) {
  return state == AppState::Background ? "Background" : "Foreground";
}

}  // namespace engine
