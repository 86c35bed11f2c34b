#pragma once

#include <memory>
#include <string_view>

#include "platform/sdk/BrowserBackend.h"

namespace engine {

// Opens web addresses in the platform's browser. Only https addresses with a host are handed
// on: anything else (another scheme, no host, spaces or control characters) is refused here
// with one error line, whatever the backend. Served by a RecordingBrowser until a front end
// installs a real backend. Main thread only.
class Browser {
 public:
  static void OpenURL(std::string_view url);
  static bool IsOpenable(std::string_view url);

  // nullptr puts a fresh recording backend back.
  static void SetBackend(std::shared_ptr<BrowserBackend> backend);
  static BrowserBackend& backend();
};

}  // namespace engine
