#pragma once

#include <memory>

#include "platform/sdk/AnalyticsBackend.h"

namespace engine {

// The one way out for the four analytics services' calls (ProgressionAnalytics, AppAnalytics,
// RevenueAnalytics, AttributionAnalytics). Process-wide, like the vendors' SDKs; served by a
// RecordingAnalytics until a front end installs its backend. Main thread only.
class Analytics {
 public:
  static void Deliver(AnalyticsEvent event);
  // nullptr puts a fresh recording backend back. A new backend is a new app run: the services'
  // switches below start over.
  static void SetBackend(std::shared_ptr<AnalyticsBackend> backend);
  static AnalyticsBackend& backend();

  // What the services were told so far in this run. The progression service takes events only
  // once initialised (as its SDK does); the app service collects until told not to.
  struct Switches {
    bool progressionInitialized = false;
    bool appCollectionEnabled = true;
  };
  static Switches& switches();
};

}  // namespace engine
