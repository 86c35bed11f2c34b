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
