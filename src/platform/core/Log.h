#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

// The engine log: info and error lines, written to standard error while enabled.
// Process-wide, like the engine's own logger: the analytics component turns it off as a whole.
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // A failure the player's progress depends on (a save that did not reach the disk, a file
  // moved aside as damaged): written as an error line whatever the switch says, since losing
  // progress without a word is worse than a line the settings asked not to see. Written once
  // per kind until Recovered(kind), so a disk that fails every frame gives one line, not one a
  // frame. Returns whether the line was written.
  static bool Failure(std::string_view kind, std::string_view text);
  // The kind's operation succeeded again: its next failure is written.
  static void Recovered(std::string_view kind);
  // Re-arms every kind; a new trace starts from a clean state, so it does not depend on what
  // failed earlier in the process.
  static void ResetFailures();

  // With the log disabled nothing at all is written or captured.
  static void SetEnabled(bool enabled);
  static bool IsEnabled();

  // Extra observers (the simulator's trace, tests). Standard error keeps its copy unless muted.
  // Returns a token for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int token);
  static void SetStderrMuted(bool muted);
  static bool IsStderrMuted();
};

// Collects every line logged while it lives; for tests.
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };
  explicit LogCapture(bool muteStderr = true);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& lines() const { return lines_; }
  int CountErrors() const;
  bool Contains(std::string_view fragment) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<Line> lines_;
  int token_;
  bool mutedBefore_;
};

}  // namespace engine
