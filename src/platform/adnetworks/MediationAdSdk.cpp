#include "platform/adnetworks/MediationAdSdk.h"

namespace engine {

std::string MaxErrorInfo::ToString() const {
  return "MaxError(code=" + std::to_string(code) + ", message=" + message + ")";
}

}  // namespace engine
