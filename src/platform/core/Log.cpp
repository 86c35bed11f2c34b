#include "platform/core/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <set>
#include <utility>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::vector<std::pair<int, Log::Sink>> sinks;
  int nextToken = 1;
  std::atomic<bool> enabled{true};
  std::atomic<bool> stderrMuted{false};
  // The kinds whose failure was written and has not recovered since.
  std::set<std::string, std::less<>> failing;
};

LogState& State() {
  // Built on first use, so code running during static initialization can already log.
  static LogState state;
  return state;
}

void WriteLine(LogState& s, LogLevel level, std::string_view text) {
  std::vector<Log::Sink> sinks;
  {
    std::lock_guard lock(s.mutex);
    for (auto& [token, sink] : s.sinks) sinks.push_back(sink);
  }
  if (!s.stderrMuted.load()) {
    std::fprintf(stderr, "%s %.*s\n", level == LogLevel::Error ? "[error]" : "[info]",
                 static_cast<int>(text.size()), text.data());
  }
  for (auto& sink : sinks) sink(level, text);
}

}  // namespace

void Log::Info(std::string_view text) {
  Write(LogLevel::Info, text);
}
void Log::Error(std::string_view text) {
  Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  if (s.enabled.load()) WriteLine(s, level, text);
}

bool Log::Failure(std::string_view kind, std::string_view text) {
  LogState& s = State();
  {
    std::lock_guard lock(s.mutex);
    if (!s.failing.emplace(kind).second) return false;
  }
  WriteLine(s, LogLevel::Error, text);
  return true;
}

void Log::Recovered(std::string_view kind) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (auto found = s.failing.find(kind); found != s.failing.end()) s.failing.erase(found);
}

void Log::ResetFailures() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.failing.clear();
}

void Log::SetEnabled(bool enabled) {
  State().enabled = enabled;
}
bool Log::IsEnabled() {
  return State().enabled.load();
}

int Log::AddSink(Sink sink) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  // Tokens count up from 1 and are not reused after removal.
  int token = s.nextToken++;
  s.sinks.emplace_back(token, std::move(sink));
  return token;
}

void Log::RemoveSink(int token) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.sinks, [token](const auto& entry) { return entry.first == token; });
}

void Log::SetStderrMuted(bool muted) {
  State().stderrMuted = muted;
}
bool Log::IsStderrMuted() {
  return State().stderrMuted.load();
}

LogCapture::LogCapture(bool muteStderr) : mutedBefore_(State().stderrMuted.load()) {
  token_ = Log::AddSink([this](LogLevel level, std::string_view text) {
    lines_.push_back({level, std::string(text)});
  });
  if (muteStderr) Log::SetStderrMuted(true);
}

LogCapture::~LogCapture() {
  Log::RemoveSink(token_);
  // Restores the earlier setting instead of unmuting, so an inner capture leaves an outer one
  // muted.
  Log::SetStderrMuted(mutedBefore_);
}

int LogCapture::CountErrors() const {
  int n = 0;
  for (const Line& line : lines_) n += line.level == LogLevel::Error ? 1 : 0;
  return n;
}

bool LogCapture::Contains(std::string_view fragment) const {
  for (const Line& line : lines_)
    if (line.text.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace engine
