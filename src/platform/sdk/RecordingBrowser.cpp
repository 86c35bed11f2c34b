#include "platform/sdk/internal/RecordingBrowser.h"

#include <nlohmann/json.hpp>

#include "platform/core/Trace.h"

namespace engine {

void RecordingBrowser::Open(const std::string& url) {
  opened_.push_back(url);
  Trace::Emit("browser", {{"url", url}});
}

}  // namespace engine
