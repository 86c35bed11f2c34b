#pragma once

#include <string>
#include <vector>

#include "platform/sdk/BrowserBackend.h"

namespace engine {

// Opens nothing: keeps every address for tests and reports each to the trace as {"url": URL}.
class RecordingBrowser final : public BrowserBackend {
 public:
  void Open(const std::string& url) override;

  const std::vector<std::string>& opened() const { return opened_; }

 private:
  std::vector<std::string> opened_;
};

}  // namespace engine
