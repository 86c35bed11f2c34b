#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Trace.h"

namespace soak {

// What the game did, counted from its trace and its log while the soak runs. It keeps counts and
// the first few problems only, so that its own memory stays flat however long the soak runs.
struct Tally {
  std::int64_t wins = 0;           // onPathCompleted with true
  std::int64_t levelFails = 0;     // onLevelFail
  std::int64_t skips = 0;          // onSkipLevel: a paid skip
  std::int64_t hints = 0;          // onDisplayHint: a paid hint
  std::int64_t gameplayLoads = 0;  // the gameplay scene loaded (a level spawned)
  std::int64_t interstitials = 0;  // full-screen ads on screen, by format
  std::int64_t rewarded = 0;
  std::int64_t appOpens = 0;
  std::int64_t errorRecords = 0;      // a simulator command that could not be carried out
  std::int64_t errorLogs = 0;         // an error line of the game's log
  std::vector<std::string> problems;  // the first texts of both, in order
};

// Installs itself as the trace's sink and as a sink of the engine log (muting standard error)
// for its lifetime. Records may arrive from the ad networks' threads, hence the lock.
class SoakRecorder final : public engine::TraceSink {
 public:
  static constexpr std::size_t KeptProblems = 10;

  SoakRecorder();
  ~SoakRecorder() override;
  SoakRecorder(const SoakRecorder&) = delete;
  SoakRecorder& operator=(const SoakRecorder&) = delete;

  void Record(std::string_view kind, nlohmann::ordered_json members) override;
  Tally tally() const;

 private:
  void LogLine(bool error, std::string_view text);
  void Signal(const nlohmann::ordered_json& members);
  void Problem(std::string text);

  mutable std::mutex mutex_;
  Tally tally_;
  int logToken_ = 0;
  bool stderrWasMuted_ = false;
  bool logWasEnabled_ = false;
};

}  // namespace soak
