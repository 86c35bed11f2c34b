#pragma once

#include <optional>
#include <string_view>

#include "platform/sdk/HostValue.h"

namespace engine {

// What answers the game's calls into the host platform by class name: the phone's own classes,
// or stand-ins off the phone. Instance calls go to the HostObject itself. None (or a null
// reference) means the class, the member or a signature fitting the arguments is missing.
class HostBackend {
 public:
  virtual ~HostBackend() = default;
  virtual std::optional<HostValue> GetStatic(std::string_view className,
                                             std::string_view field) = 0;
  virtual std::optional<HostValue> CallStatic(std::string_view className, std::string_view method,
                                              HostArgs args) = 0;
  virtual HostRef New(std::string_view className, HostArgs args) = 0;
};

// A platform without host classes: every call finds nothing.
class NoHost final : public HostBackend {
 public:
  std::optional<HostValue> GetStatic(std::string_view, std::string_view) override {
    return std::nullopt;
  }
  std::optional<HostValue> CallStatic(std::string_view, std::string_view, HostArgs) override {
    return std::nullopt;
  }
  HostRef New(std::string_view, HostArgs) override { return nullptr; }
};

}  // namespace engine
