/*
 * Holds one process-wide backend and the services' switches, and passes each event on to that
 * backend after a thread check. Both are created on first use, so Deliver works before SetBackend
 * has been called.
 */
#include "platform/sdk/Analytics.h"

#include <utility>

#include "platform/core/MainThread.h"
#include "platform/sdk/RecordingAnalytics.h"

namespace engine {
namespace {

struct Services {
  std::shared_ptr<AnalyticsBackend> backend = std::make_shared<RecordingAnalytics>();
  Analytics::Switches switches;
};

Services& Current() {
  static Services services;
  return services;
}

}  // namespace

void Analytics::Deliver(AnalyticsEvent event) {
  MainThread::Check("Analytics");
  Current().backend->Deliver(event);
}

void Analytics::SetBackend(std::shared_ptr<AnalyticsBackend> backend) {
  MainThread::Check("Analytics.SetBackend");
  Current().backend = backend ? std::move(backend) : std::make_shared<RecordingAnalytics>();
  Current().switches = {};
}

// The reference lasts only while the backend stays installed; SetBackend may free it.
AnalyticsBackend& Analytics::backend() {
  return *Current().backend;
}

Analytics::Switches& Analytics::switches() {
  return Current().switches;
}

}  // namespace engine
