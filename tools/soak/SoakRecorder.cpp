#include "soak/internal/SoakRecorder.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace soak {

SoakRecorder::SoakRecorder()
    : stderrWasMuted_(engine::Log::IsStderrMuted()), logWasEnabled_(engine::Log::IsEnabled()) {
  // The initialisers have already read the old muted state, which the destructor puts back.
  engine::Log::SetStderrMuted(true);
  engine::Trace::SetSink(this);
  logToken_ = engine::Log::AddSink([this](engine::LogLevel level, std::string_view text) {
    LogLine(level == engine::LogLevel::Error, text);
  });
}

SoakRecorder::~SoakRecorder() {
  engine::Log::RemoveSink(logToken_);
  engine::Trace::SetSink(nullptr);
  // Restored although this class never sets it, so a change made during the recorder's lifetime
  // ends with it.
  engine::Log::SetEnabled(logWasEnabled_);
  engine::Log::SetStderrMuted(stderrWasMuted_);
}

Tally SoakRecorder::tally() const {
  std::lock_guard lock(mutex_);
  return tally_;
}

void SoakRecorder::Problem(std::string text) {
  // The first texts win: an eleventh is dropped, though its counter has already risen.
  if (tally_.problems.size() < KeptProblems) tally_.problems.push_back(std::move(text));
}

void SoakRecorder::LogLine(bool error, std::string_view text) {
  if (!error) return;
  std::lock_guard lock(mutex_);
  ++tally_.errorLogs;
  Problem("the game logged an error: " + std::string(text));
}

void SoakRecorder::Signal(const nlohmann::ordered_json& members) {
  const std::string name = members.value("name", "");
  if (name == "onPathCompleted" && members.value("payload", false)) ++tally_.wins;
  if (name == "onLevelFail") ++tally_.levelFails;
  if (name == "onSkipLevel") ++tally_.skips;
  if (name == "onDisplayHint") ++tally_.hints;
}

void SoakRecorder::Record(std::string_view kind, nlohmann::ordered_json members) {
  std::lock_guard lock(mutex_);
  if (kind == "signal") {
    Signal(members);
  } else if (kind == "scene") {
    if (members.value("name", "") == "Gameplay") ++tally_.gameplayLoads;
  } else if (kind == "ad") {
    if (members.value("op", "") != "displayed") return;
    const std::string format = members.value("format", "");
    if (format == "interstitial") ++tally_.interstitials;
    if (format == "rewarded") ++tally_.rewarded;
    if (format == "app-open") ++tally_.appOpens;
  } else if (kind == "error") {
    ++tally_.errorRecords;
    Problem("the simulator refused a command: " + members.value("text", ""));
  }
}

}  // namespace soak
