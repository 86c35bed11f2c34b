/*
 * Holds one set of configuration values per run and moves documents through it in steps: defaults
 * are registered, a fetched document waits, and activation makes it what the typed getters read.
 * FetchAsync hands the work to the installed source, whose result comes back through the main
 * queue and fills either the waiting slot or the failure fields. SetSource belongs before all of
 * this, since it starts the state over.
 */
#include "platform/net/RemoteConfig.h"

#include <optional>
#include <string>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/Runtime.h"

namespace engine {
namespace {

// A fetch that fails without any traffic, answered from the frame's queue as a real one is.
void PostError(std::function<void(RemoteConfigResult)> done, std::string problem) {
  // The status keeps its default, Error. The finish time is set here because these failures bypass
  // RemoteConfigResultOf, which stamps real answers.
  RemoteConfigResult result;
  result.problem = std::move(problem);
  result.finishedAt = std::chrono::system_clock::now();
  Runtime::Current().mainQueue().Post([done = std::move(done), result] { done(result); });
}

// Answers nothing but an error: the service with no way to a server.
class UnreachableSource final : public RemoteConfigSource {
 public:
  void Fetch(std::function<void(RemoteConfigResult)> done) override {
    PostError(std::move(done), "no remote-configuration address");
  }
};

// The source is never null: it starts as an UnreachableSource, and SetSource keeps that one when
// given nullptr, so callers use it without a check.
struct Service {
  std::shared_ptr<RemoteConfigSource> source = std::make_shared<UnreachableSource>();
  RemoteConfigValues values;
  std::optional<RemoteConfigValues::Map> fetched;  // waiting for activation
  ConfigInfo info;
  bool verbose = false;
};

// One service a run of the app: it lives with the runtime, so a fetch in flight (and the
// client's worker) ends with it instead of calling into a queue that is gone.
class RemoteConfigRun final : public RuntimeExtension {
 public:
  explicit RemoteConfigRun(Runtime&) {}
  void OnShutdown() override { service = Service{}; }
  Service service;
};

Service& Current() {
  return Runtime::Current().Extension<RemoteConfigRun>().service;
}

// The SDK's tasks finish on their own threads; their continuations come back through the
// frame's queue, never inside the call that started them.
void Later(std::function<void()> continuation) {
  Runtime::Current().mainQueue().Post(std::move(continuation));
}

}  // namespace

std::string_view DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::UnavailableDisabled:
      return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
      return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
      return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission:
      return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdaterequired:
      return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableUpdating:
      return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther:
      break;
  }
  return "UnavailableOther";
}

void RemoteConfig::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> then) {
  MainThread::Check("RemoteConfig.CheckAndFixDependenciesAsync");
  // The source is asked within the call; only the answer waits for the queue.
  const DependencyStatus status = Current().source->Dependencies();
  Later([then = std::move(then), status] { then(status); });
}

void RemoteConfig::SetVerboseLogging(bool verbose) {
  Current().verbose = verbose;
}

void RemoteConfig::SetDefaultsAsync(RemoteConfigValues::Map defaults, std::function<void()> then) {
  MainThread::Check("RemoteConfig.SetDefaultsAsync");
  Current().values.SetDefaults(std::move(defaults));
  Later(std::move(then));
}

void RemoteConfig::FetchAsync(std::chrono::seconds, std::function<void(TaskStatus)> then) {
  MainThread::Check("RemoteConfig.FetchAsync");
  Current().info.lastFetchStatus = LastFetchStatus::Pending;
  // No Later is needed here, since a source already delivers its result from the main queue. The
  // callback looks the service up again instead of holding a reference from the time of the call.
  Current().source->Fetch([then = std::move(then)](RemoteConfigResult result) {
    ConfigInfo& info = Current().info;
    info.fetchTime = result.finishedAt;
    if (result.status == RemoteConfigStatus::Success) {
      info.lastFetchStatus = LastFetchStatus::Success;
      Current().fetched = std::move(result.values);
      then(TaskStatus::Completed);
      return;
    }
    // The SDK's own log, at its verbose level only.
    if (Current().verbose) Log::Info("remote config: the fetch failed: " + result.problem);
    info.lastFetchStatus = LastFetchStatus::Failure;
    // Success has returned above, so what is neither Throttled nor Invalid counts as Error. A
    // document still waiting from an earlier fetch is left alone and can be activated.
    info.lastFetchFailureReason =
        result.status == RemoteConfigStatus::Throttled ? FetchFailureReason::Throttled
        : result.status == RemoteConfigStatus::Invalid ? FetchFailureReason::Invalid
                                                       : FetchFailureReason::Error;
    // Other results leave an earlier end time standing, so it is meaningful only together with a
    // Throttled failure. With "Retry-After: 120" the HTTP client's result puts it 120 seconds
    // after fetchTime.
    if (result.status == RemoteConfigStatus::Throttled)
      info.throttledEndTime = result.throttledUntil;
    then(TaskStatus::Faulted);
  });
}

ConfigInfo RemoteConfig::Info() {
  return Current().info;
}

void RemoteConfig::ActivateAsync(std::function<void(bool)> then) {
  MainThread::Check("RemoteConfig.ActivateAsync");
  Service& service = Current();
  const bool activated = service.fetched.has_value();
  if (activated) service.values.Activate(std::move(*service.fetched));
  // Moving out of the optional leaves it engaged; without the reset a second activation would
  // report true and activate a moved-from map.
  service.fetched.reset();
  Later([then = std::move(then), activated] { then(activated); });
}

// Like the other getters, reads only the values: a fetched document does not show until
// ActivateAsync.
std::int64_t RemoteConfig::GetLong(std::string_view key) {
  return Current().values.GetInt(key);
}
double RemoteConfig::GetDouble(std::string_view key) {
  return Current().values.GetReal(key);
}
bool RemoteConfig::GetBool(std::string_view key) {
  return Current().values.GetBool(key);
}
std::string RemoteConfig::GetString(std::string_view key) {
  return Current().values.GetText(key);
}

void RemoteConfig::SetSource(std::shared_ptr<RemoteConfigSource> source) {
  // Defaults, activated values, a waiting document, the info and the verbose flag all go with the
  // old source, so set them after this call.
  Current() = Service{};
  if (source) Current().source = std::move(source);
}

HttpRemoteConfigSource::HttpRemoteConfigSource(WorkQueue& mainQueue, std::string address)
    : client_(mainQueue), address_(std::move(address)) {}

// The client gets a copy of `done`, because when it is busy and returns false the original is
// still needed for PostError.
void HttpRemoteConfigSource::Fetch(std::function<void(RemoteConfigResult)> done) {
  if (address_.empty())
    PostError(std::move(done), "no remote-configuration address");
  else if (!client_.Fetch(address_, done))
    PostError(std::move(done), "a fetch is already under way");
}

}  // namespace engine
