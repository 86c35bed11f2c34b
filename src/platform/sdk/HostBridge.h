#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/sdk/HostBackend.h"
#include "platform/sdk/HostValue.h"

namespace engine {

// The game's calls into the host platform's classes, by class name and member name. Every call
// goes to the trace as {"class", "method", "args"} (a field read names the field and has no
// arguments; making an object is the method "<init>"), whether or not the host answers; results
// are never traced, as some are live figures of the machine. A missing class, member or
// signature gives none, and the caller skips what depended on it. Served by NoHost until a front
// end installs a backend. Main thread only.
class HostBridge {
 public:
  // The engine's player class on the host, whose static "currentActivity" is the app's activity.
  static constexpr std::string_view PlayerClass = "com.unity3d.player.UnityPlayer";
  static constexpr std::string_view ConstructorName = "<init>";

  static std::optional<HostValue> GetStatic(std::string_view className, std::string_view field);
  static std::optional<HostValue> CallStatic(std::string_view className, std::string_view method,
                                             const std::vector<HostValue>& args = {});
  static HostRef New(std::string_view className, const std::vector<HostValue>& args = {});
  // On a null object nothing is called or traced.
  static std::optional<HostValue> Call(const HostRef& object, std::string_view method,
                                       const std::vector<HostValue>& args = {});
  static std::optional<HostValue> Get(const HostRef& object, std::string_view field);

  // The player class's "currentActivity"; null when the host has none.
  static HostRef CurrentActivity();

  // nullptr puts NoHost back.
  static void SetBackend(std::shared_ptr<HostBackend> backend);
  static HostBackend& backend();
};

}  // namespace engine
