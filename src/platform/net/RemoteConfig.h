#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/net/RemoteConfigClient.h"
#include "platform/net/RemoteConfigValues.h"

namespace engine {

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdaterequired,
  UnavailableUpdating,
  UnavailableOther
};
std::string_view DependencyStatusName(DependencyStatus status);

// How an asynchronous call of the service ended.
enum class TaskStatus { Completed, Faulted, Canceled };
enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };

struct ConfigInfo {
  LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
  FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
  std::chrono::system_clock::time_point throttledEndTime{};
  std::chrono::system_clock::time_point fetchTime{};
};

// What carries out a fetch: the HTTP client against the configured address, or a stand-in. It
// hands its result to `done` on the main thread, when the frame drains its queue.
class RemoteConfigSource {
 public:
  virtual ~RemoteConfigSource() = default;
  virtual void Fetch(std::function<void(RemoteConfigResult)> done) = 0;
  virtual DependencyStatus Dependencies() { return DependencyStatus::Available; }
};

// The remote-configuration service as the game calls it: a dependency check, registered
// defaults, a fetch, activation and typed reads (RemoteConfigValues' conversions). Every
// continuation runs on the main thread, from the runtime's queue, as the SDK's
// continue-on-main-thread does. One service a runtime (a run of the app); setting a source
// starts it over.
class RemoteConfig {
 public:
  static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> then);
  static void SetVerboseLogging(bool verbose);
  static void SetDefaultsAsync(RemoteConfigValues::Map defaults, std::function<void()> then);
  // The cache age is accepted for the SDK's shape; every fetch asks the source.
  static void FetchAsync(std::chrono::seconds cacheExpiration,
                         std::function<void(TaskStatus)> then);
  static ConfigInfo Info();
  // Makes the last fetched document the values read; true when there was one to activate.
  static void ActivateAsync(std::function<void(bool)> then);

  static std::int64_t GetLong(std::string_view key);
  static double GetDouble(std::string_view key);
  static bool GetBool(std::string_view key);
  static std::string GetString(std::string_view key);

  // nullptr: a source that cannot reach any server (every fetch is an error).
  static void SetSource(std::shared_ptr<RemoteConfigSource> source);
};

// Fetches from one address with the HTTP client. No address: every fetch is an error that says
// so, without any traffic.
class HttpRemoteConfigSource final : public RemoteConfigSource {
 public:
  HttpRemoteConfigSource(WorkQueue& mainQueue, std::string address);
  void Fetch(std::function<void(RemoteConfigResult)> done) override;
  RemoteConfigClient& client() { return client_; }

 private:
  RemoteConfigClient client_;
  std::string address_;
};

}  // namespace engine
