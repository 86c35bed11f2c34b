#include "frontends/sim/Script.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <system_error>

#include "flow/Variables.h"
#include "frontends/cli/Excerpt.h"
#include "frontends/sim/internal/ScriptNumber.h"
#include "platform/adnetworks/SimulatedAdSettings.h"
#include "platform/review/SimulatedReview.h"

namespace sim {
namespace {

// Both members are views into the script text, so they hold only while that text lives; whatever a
// command keeps is copied into a std::string. items[0] is the command word, so the arguments start
// at index 1.
struct Words {
  std::vector<std::string_view> items;
  std::string_view rest;  // the line after the command word, trimmed: a path may hold spaces
};

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

Words Split(std::string_view line) {
  Words words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsSpace(line[i])) ++i;
    size_t start = i;
    while (i < line.size() && !IsSpace(line[i])) ++i;
    if (i > start) {
      // One item so far means that this word is the first argument. For "level-file my dir/a.txt",
      // items holds three words, while rest is "my dir/a.txt" with its space kept.
      if (words.items.size() == 1) words.rest = Trim(line.substr(start));
      words.items.push_back(line.substr(start, i - start));
    }
  }
  return words;
}

// Checks the arguments of one line and fills its command. Each check returns true, or sets the
// error and returns false, so checks chained with && stop at the first refusal and keep its
// message. It holds references, so the words and the command must outlive it.
class LineParser {
 public:
  LineParser(const Words& words, ScriptCommand& command) : words_(words), command_(command) {}

  const std::string& error() const { return error_; }

  // Has to pass before arguments are read by index, because Number does not check the index
  // itself. The count leaves out the command word: "tap 10 20" is three items and two arguments.
  bool Arity(size_t least, size_t most) {
    size_t given = words_.items.size() - 1;
    if (given >= least && given <= most) return true;
    std::string wanted = least == most ? std::to_string(least)
                                       : std::to_string(least) + " to " + std::to_string(most);
    return Fail("'" + command_.name + "' takes " + wanted + " argument" + (most == 1 ? "" : "s") +
                ", got " + std::to_string(given));
  }

  // A number within [low, high]; `what` names it in the message.
  bool Value(size_t index, std::string_view what, double low, double high) {
    return Number(index, what, low, high, false);
  }

  bool Positive(size_t index, std::string_view what, double high) {
    if (!Value(index, what, 0, high)) return false;
    // Value has just appended the number, so back() is the one to test. This is how zero is
    // excluded from a range that Value treats as including both ends.
    if (command_.values.back() > 0) return true;
    return Fail(std::string(what) + " must be more than 0");
  }

  // A whole number within [low, high], written without a decimal point.
  bool Whole(size_t index, std::string_view what, std::int64_t low, std::int64_t high) {
    return Number(index, what, static_cast<double>(low), static_cast<double>(high), true);
  }

  bool Point(size_t first) {
    return Value(first, "x", -Script::MaxCoordinate, Script::MaxCoordinate) &&
           Value(first + 1, "y", -Script::MaxCoordinate, Script::MaxCoordinate);
  }

  bool Fail(std::string message) {
    error_ = std::move(message);
    return false;
  }

 private:
  // The bounds are whole numbers within 2^53, so a double holds them and their comparisons
  // exactly; a whole number in range is exact too.
  bool Number(size_t index, std::string_view what, double low, double high, bool whole) {
    const std::string_view word = words_.items[index];
    // Excerpt is used for quoting since a word can be nearly as long as the line limit.
    const std::string quoted = "'" + commandline::Excerpt(word) + "'";
    const ScriptNumber number = ScriptNumber::Read(word);
    using Form = ScriptNumber::Form;
    if (number.form == Form::NotANumber)
      return Fail(std::string(what) + " must be a number, got " + quoted);
    // The range is tested before the notation, so each refusal names the first thing wrong. With a
    // limit of 100000000 frames, "1e9" is out of range, while "1e3" is in range and is refused for
    // its exponent. A number too large for a double reads as infinity and fails here as well.
    if (!(number.value >= low && number.value <= high))
      return Fail(std::string(what) + " " + quoted + " is out of range: it must be " +
                  Range(low, high));
    if (number.form == Form::Exponent)
      return Fail(std::string(what) + " must be written as an integer or a decimal, without an " +
                  "exponent, got " + quoted);
    // The written form decides, not the value: "2.0" is refused where a whole number is wanted,
    // although it equals 2.
    if (whole && number.form != Form::Integer)
      return Fail(std::string(what) + " must be a whole number, got " + quoted);
    // Appended only after every test has passed, so values follows the order in which the checks
    // are called. The runner reads them by that position.
    command_.values.push_back(number.value);
    return true;
  }

  static std::string Range(double low, double high) {
    auto text = [](double v) {
      char buffer[32];
      // Fixed notation prints the largest coordinate as 1000000000 rather than 1e+09, a form the
      // script itself may not use. The 32 characters are ample for the bounds passed in here.
      auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed);
      return std::string(buffer, ec == std::errc() ? ptr : buffer);
    };
    return text(low) + " to " + text(high);
  }

  const Words& words_;
  ScriptCommand& command_;
  std::string error_;
};

struct Syntax {
  std::string_view name;
  CommandKind kind;
};

constexpr Syntax Commands[] = {
    {"level", CommandKind::Level},
    {"level-file", CommandKind::LevelFile},
    {"launch", CommandKind::Launch},
    {"quit", CommandKind::Quit},
    {"relaunch", CommandKind::Relaunch},
    {"background", CommandKind::Background},
    {"foreground", CommandKind::Foreground},
    {"frames", CommandKind::Frames},
    {"wait", CommandKind::Wait},
    {"press", CommandKind::Press},
    {"pressw", CommandKind::PressWorld},
    {"move", CommandKind::Move},
    {"movew", CommandKind::MoveWorld},
    {"release", CommandKind::Release},
    {"tap", CommandKind::Tap},
    {"tapw", CommandKind::TapWorld},
    {"drag", CommandKind::Drag},
    {"dragw", CommandKind::DragWorld},
    {"stroke", CommandKind::Stroke},
    {"trace-solution", CommandKind::TraceSolution},
    {"key", CommandKind::Key},
    {"set-pref", CommandKind::SetPref},
    {"remote-config", CommandKind::RemoteConfig},
    {"click", CommandKind::Click},
    {"ads", CommandKind::Ads},
    {"ad", CommandKind::Ad},
    {"consent", CommandKind::Consent},
    {"review", CommandKind::Review},
    {"dump", CommandKind::Dump},
    {"layout", CommandKind::Layout},
};

// Every setting is tried on a scratch copy, so a bad one is refused before anything runs.
bool ParseAdSettings(const Words& words, ScriptCommand& command, LineParser& p) {
  if (words.items.size() < 2)
    return p.Fail("'ads' takes one or more settings, such as mediation.interstitial=nofill");
  // Settings are applied one after another to the same copy, as the runner later does to its own.
  // Only the text goes into the command.
  engine::SimulatedAdSettings scratch;
  for (size_t i = 1; i < words.items.size(); ++i) {
    if (std::optional<std::string> problem = scratch.Apply(words.items[i]))
      return p.Fail("'" + commandline::Excerpt(words.items[i]) + "': " + *problem);
    command.settings.emplace_back(words.items[i]);
  }
  return true;
}

bool ParseArguments(const Words& words, ScriptCommand& command, LineParser& p) {
  constexpr double MaxSeconds = Script::MaxSeconds;
  switch (command.kind) {
    case CommandKind::Level:
      return p.Arity(1, 1) && p.Whole(1, "the drawing number", 1, Variables::TotalLevels);
    case CommandKind::LevelFile:
      if (words.items.size() < 2) return p.Fail("'level-file' takes a file path");
      command.text = std::string(words.rest);
      return true;
    case CommandKind::RemoteConfig:
      if (words.items.size() < 2)
        return p.Fail("'remote-config' takes a file path or offline, throttled, error, pending");
      command.text = std::string(words.rest);
      return true;
    case CommandKind::Launch:
    case CommandKind::Quit:
    case CommandKind::Relaunch:
    case CommandKind::Background:
    case CommandKind::Foreground:
    case CommandKind::Release:
    case CommandKind::Dump:
    case CommandKind::Layout:
      return p.Arity(0, 0);
    case CommandKind::Frames:
      return p.Arity(1, 1) &&
             p.Whole(1, "the frame count", 0, static_cast<std::int64_t>(Script::MaxFrames));
    case CommandKind::Wait:
      return p.Arity(1, 1) && p.Value(1, "the time in seconds", 0, MaxSeconds);
    case CommandKind::Press:
    case CommandKind::PressWorld:
    case CommandKind::Move:
    case CommandKind::MoveWorld:
    case CommandKind::Tap:
    case CommandKind::TapWorld:
      return p.Arity(2, 2) && p.Point(1);
    case CommandKind::Drag:
    case CommandKind::DragWorld:
      return p.Arity(5, 5) && p.Point(1) && p.Point(3) &&
             p.Value(5, "the time in seconds", 0, MaxSeconds);
    case CommandKind::Stroke: {
      if (!p.Arity(2, 3) || !p.Whole(1, "the segment index", 0, 1'000'000)) return false;
      std::string_view end = words.items[2];
      if (end != "from" && end != "to")
        return p.Fail("the segment end must be 'from' or 'to', got '" + commandline::Excerpt(end) +
                      "'");
      command.text = std::string(end);
      if (words.items.size() == 4) return p.Value(3, "the time in seconds", 0, MaxSeconds);
      command.values.push_back(0.5);
      return true;
    }
    case CommandKind::TraceSolution:
      if (!p.Arity(0, 1)) return false;
      if (words.items.size() == 2) return p.Positive(1, "the speed", 1e6);
      command.values.push_back(6);
      return true;
    case CommandKind::Click:
    case CommandKind::Key:
      if (!p.Arity(1, 1)) return false;
      command.text = std::string(words.items[1]);
      return true;
    case CommandKind::Ads:
      return ParseAdSettings(words, command, p);
    case CommandKind::Ad: {
      if (!p.Arity(1, 1)) return false;
      const std::string_view what = words.items[1];
      if (what != "watch" && what != "close")
        return p.Fail("'ad' takes watch or close, got '" + commandline::Excerpt(what) + "'");
      command.text = std::string(what);
      return true;
    }
    case CommandKind::Consent:
      if (!p.Arity(1, 1)) return false;
      if (!engine::ConsentAnswerNamed(words.items[1]))
        return p.Fail("'consent' takes required, not-required, obtained or error, got '" +
                      commandline::Excerpt(words.items[1]) + "'");
      command.text = std::string(words.items[1]);
      return true;
    case CommandKind::Review:
      if (!p.Arity(1, 1)) return false;
      if (!engine::ReviewAnswerNamed(words.items[1]))
        return p.Fail("'review' takes ok, request-error or launch-error, got '" +
                      commandline::Excerpt(words.items[1]) + "'");
      command.text = std::string(words.items[1]);
      return true;
    case CommandKind::SetPref:
      if (!p.Arity(2, 2)) return false;
      command.text = std::string(words.items[1]);
      return p.Whole(2, "the value", std::numeric_limits<std::int32_t>::min(),
                     std::numeric_limits<std::int32_t>::max());
  }
  return false;
}

}  // namespace

// Lines without fault are still added to commands() when others fail, so a caller has to look at
// ok() before running anything. At most one error is recorded per line.
Script Script::Parse(std::string_view text, std::string_view sourceName) {
  Script script;
  int lineNo = 0;
  size_t pos = 0;
  // The comparison includes the end so that a last line without a newline ends the loop cleanly:
  // "a\nb" has size 3, its second line ends at 3, and pos becomes 4.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    // Text that ends in a newline leaves an empty piece behind it, which is not a line of the
    // script.
    if (end == text.size() && line.empty()) break;

    auto fail = [&](const std::string& message) {
      script.errors_.push_back(std::string(sourceName) + ":" + std::to_string(lineNo) + ": " +
                               message);
    };
    // Refused before it is split into words or quoted: no command needs a line near this long.
    if (line.size() > MaxLineBytes) {
      fail("the line is longer than 1 MiB (" + std::to_string(MaxLineBytes) + " bytes)");
      continue;
    }
    // Trimming also takes the carriage return off lines that end in CR LF, so it never sticks to
    // the last argument.
    std::string_view body = Trim(line);
    // '#' starts a comment only at the front of a line; after a command it is an ordinary
    // character of an argument. Comment lines skip the NUL check below, though not the length
    // check above.
    if (body.empty() || body.front() == '#') continue;
    if (body.find('\0') != std::string_view::npos) {
      fail("the line holds a NUL character");
      continue;
    }

    Words words = Split(body);
    // body is neither empty nor only spaces at this point, so there is at least one word.
    std::string_view name = words.items.front();
    const Syntax* syntax = nullptr;
    for (const Syntax& s : Commands)
      if (s.name == name) syntax = &s;
    if (!syntax) {
      fail("unknown command '" + commandline::Excerpt(name) + "'");
      continue;
    }

    ScriptCommand command;
    command.kind = syntax->kind;
    command.line = lineNo;
    command.name = std::string(name);
    // The parser writes into command through its reference, so command may be moved from only
    // after the arguments have been checked.
    LineParser parser(words, command);
    if (!ParseArguments(words, command, parser)) {
      fail(parser.error());
      continue;
    }
    script.commands_.push_back(std::move(command));
  }
  return script;
}

}  // namespace sim
