#pragma once

#include <string>

namespace engine {

// What opens a web address: the platform's browser, or a stand-in off the device. Only ever
// handed addresses that Browser has checked.
class BrowserBackend {
 public:
  virtual ~BrowserBackend() = default;
  virtual void Open(const std::string& url) = 0;
};

}  // namespace engine
