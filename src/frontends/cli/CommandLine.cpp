#include "frontends/cli/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <memory>
#include <string_view>
#include <system_error>

#include <CLI/CLI.hpp>

#include "frontends/cli/Excerpt.h"

namespace commandline {
namespace {

std::optional<std::int64_t> Decimal(std::string_view text) {
  // from_chars alone would take a sign; only digits are a whole number here.
  if (text.empty() || !std::isdigit(static_cast<unsigned char>(text.front()))) return std::nullopt;
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::optional<std::pair<int, int>> ReadSize(std::string_view text, int low, int high) {
  const size_t x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  const std::optional<std::int64_t> w = Decimal(text.substr(0, x)), h = Decimal(text.substr(x + 1));
  if (!w || !h || *w < low || *w > high || *h < low || *h > high) return std::nullopt;
  return std::pair<int, int>(static_cast<int>(*w), static_cast<int>(*h));
}

// Digits with at most one point among them: no sign, exponent, "inf" or "nan".
std::optional<double> PlainDecimal(std::string_view text) {
  const bool plain =
      !text.empty() && text.front() != '.' && text.back() != '.' &&
      std::all_of(text.begin(), text.end(),
                  [](char c) { return c == '.' || std::isdigit(static_cast<unsigned char>(c)); }) &&
      std::count(text.begin(), text.end(), '.') <= 1;
  if (!plain) return std::nullopt;
  double value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::string DecimalText(double value) {
  char buffer[32];
  auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, ec == std::errc() ? ptr : buffer);
}

std::string Range(std::int64_t low, std::int64_t high) {
  return std::to_string(low) + " to " + std::to_string(high);
}

// Left: the option and its value's label. Right: the description, then in brackets what CLI11
// knows of the value (its validators' descriptions, the default, needs and excludes) in words.
class HelpLayout final : public CLI::Formatter {
 public:
  std::string make_option_opts(const CLI::Option* option) const override {
    if (!option->nonpositional()) return Many(option) ? " ..." : "";
    if (option->get_type_size() == 0) return {};
    const std::string type = option->get_type_name();
    return type.empty() ? std::string() : " " + type.substr(0, type.find(':'));
  }

  std::string make_option_desc(const CLI::Option* option) const override {
    const std::string notes = Join(Notes(option), "; ");
    std::string text = option->get_description();
    if (notes.empty()) return text;
    const size_t lastLine = text.size() - std::min(text.size(), text.rfind('\n') + 1);
    // Past about 100 columns the notes go on a line of their own.
    return text + (get_column_width() + lastLine + notes.size() > 96 ? "\n(" : " (") + notes + ")";
  }

 private:
  static bool Many(const CLI::Option* option) {
    return option->get_expected_max() == CLI::detail::expected_max_vector_size;
  }

  static std::string Join(const std::vector<std::string>& parts, const char* between) {
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : between) + part;
    return text;
  }

  static std::string Names(const std::set<CLI::Option*>& options) {
    std::vector<std::string> names;
    for (const CLI::Option* other : options) names.push_back(other->get_name());
    std::sort(names.begin(), names.end());  // the set is ordered by address
    return Join(names, " or ");
  }

  static std::vector<std::string> Notes(const CLI::Option* option) {
    std::vector<std::string> notes;
    if (option->get_required()) notes.emplace_back("required");
    const std::string type = option->get_type_name();
    // CLI11 appends each validator's description to the type name after a colon.
    for (size_t at = type.find(':'); at != std::string::npos;) {
      const size_t next = type.find(':', at + 1);
      notes.push_back(type.substr(at + 1, next == std::string::npos ? next : next - at - 1));
      at = next;
    }
    const std::string fallback = option->get_default_str();
    if (option->get_type_size() != 0 && !fallback.empty()) notes.push_back("default " + fallback);
    if (!option->get_needs().empty()) notes.push_back("needs " + Names(option->get_needs()));
    if (!option->get_excludes().empty())
      notes.push_back("not with " + Names(option->get_excludes()));
    return notes;
  }
};

// CLI11 says "A subcommand is required" also when the command given is not one it knows.
std::optional<std::string> MissingCommand(const CLI::App& app) {
  if (app.get_require_subcommand_min() == 0 || !app.get_subcommands().empty()) return std::nullopt;
  for (const std::string& arg : app.remaining())
    if (arg.empty() || arg.front() != '-') return "unknown command '" + arg + "'";
  return "no command given";
}

// CLI11 names a missing value by its type with every validator's description glued on:
// "--fps: 1 required N:1 to 1000 missing". The option's name says enough.
std::optional<std::string> MissingValue(std::string_view message) {
  const size_t colon = message.find(": ");
  if (colon == std::string_view::npos || !message.ends_with(" missing")) return std::nullopt;
  return std::string(message.substr(0, colon)) + " needs a value";
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// CLI11 and the validators quote arguments whole; a long or unprintable one is shown as its
// excerpt, so that the refusal stays one short line.
std::string WithExcerpts(std::string message, const std::vector<std::string>& args) {
  for (const std::string& arg : args) {
    const size_t equals = arg.starts_with("--") ? arg.find('=') : std::string::npos;
    // "--name=value" reaches the validators as its value alone.
    for (const std::string& part :
         {arg, equals == std::string::npos ? std::string() : arg.substr(equals + 1)})
      if (NeedsExcerpt(part)) ReplaceAll(message, part, Excerpt(part));
  }
  return message;
}

}  // namespace

void Prepare(CLI::App& app, const std::string& footer) {
  app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  app.option_defaults()->always_capture_default();
  app.set_help_flag("-h,--help", "print this help and exit");
  app.formatter(std::make_shared<HelpLayout>());
  app.get_formatter()->column_width(26);
  app.footer(footer);
}

Reading Read(CLI::App& app, const std::vector<std::string>& args, std::string& error) {
  std::vector<std::string> lastFirst(args.rbegin(), args.rend());  // the order CLI11 consumes
  try {
    app.parse(lastFirst);
    return Reading::Run;
  } catch (const CLI::CallForHelp&) {
    return Reading::Help;
  } catch (const CLI::ArgumentMismatch& e) {
    error = MissingValue(e.what()).value_or(e.what());
  } catch (const CLI::RequiredError& e) {
    error = MissingCommand(app).value_or(e.what());
  } catch (const CLI::ParseError& e) {
    error = e.what();
  }
  error = WithExcerpts(std::move(error), args);
  return Reading::Bad;
}

std::string HelpWith(const std::function<void(CLI::App&)>& describe) {
  CLI::App app;
  describe(app);
  return Help(app);
}

std::optional<int> ReadOrExitStatus(CLI::App& app, const std::vector<std::string>& args,
                                    const std::string& program) {
  std::string error;
  switch (Read(app, args, error)) {
    case Reading::Run:
      return std::nullopt;
    case Reading::Help:
      std::fputs(Help(app).c_str(), stdout);
      return 0;
    case Reading::Bad:
      break;
  }
  std::fprintf(stderr, "%s: %s\n", program.c_str(), error.c_str());
  return 2;
}

Reading ReadWith(const std::vector<std::string>& args, std::string& error,
                 const std::function<void(CLI::App&)>& describe,
                 const std::function<void(const CLI::App&)>& finish) {
  CLI::App app;
  describe(app);
  const Reading reading = Read(app, args, error);
  if (reading == Reading::Run) finish(app);
  return reading;
}

std::string Help(const CLI::App& app) {
  return app.help("", CLI::AppFormatMode::All);
}

CLI::Validator WholeNumber(std::int64_t low, std::int64_t high) {
  const std::string range = Range(low, high);
  return CLI::Validator(
      [low, high, range](std::string& text) -> std::string {
        const std::optional<std::int64_t> value = Decimal(text);
        if (!value || *value < low || *value > high)
          return "'" + text + "' is not a whole number from " + range;
        text = std::to_string(*value);
        return {};
      },
      range);
}

CLI::Validator DecimalNumber(double low, double high) {
  const std::string range = DecimalText(low) + " to " + DecimalText(high);
  return CLI::Validator(
      [low, high, range](const std::string& text) -> std::string {
        const std::optional<double> value = PlainDecimal(text);
        if (!value || *value < low || *value > high)
          return "'" + text + "' is not a decimal number from " + range;
        return {};
      },
      range);
}

CLI::Option* AddDensity(CLI::App& app, std::optional<float>& density) {
  return app
      .add_option_function<std::string>(
          "--density",
          [&density](const std::string& text) {
            density = static_cast<float>(*PlainDecimal(text));  // the check passed
          },
          "pixels per dp of the screen (default: its width in pixels over 360)")
      ->type_name("D")
      ->check(DecimalNumber(0.5, 8));
}

CLI::Option* AddSize(CLI::App& app, const std::string& name, int& width, int& height, int low,
                     int high, const std::string& description) {
  const CLI::Validator size(
      [low, high](std::string& text) -> std::string {
        if (ReadSize(text, low, high)) return {};
        return "'" + text + "' is not WxH with each side a whole number from " + Range(low, high);
      },
      "each side " + Range(low, high));
  return app
      .add_option_function<std::string>(
          name,
          [&width, &height, low, high](const std::string& text) {
            std::tie(width, height) = *ReadSize(text, low, high);  // the check passed
          },
          description)
      ->type_name("WxH")
      ->check(size)
      ->default_str(std::to_string(width) + "x" + std::to_string(height));
}

CLI::Option* AddPath(CLI::App& app, const std::string& name, const std::string& label,
                     std::optional<std::filesystem::path>& path, const std::string& description) {
  const CLI::Validator notEmpty(
      [](std::string& text) -> std::string {
        return text.empty() ? "an empty path names nothing" : "";
      },
      "");
  return app
      .add_option_function<std::string>(
          name, [&path](const std::string& text) { path = text; }, description)
      ->type_name(label)
      ->check(notEmpty);
}

}  // namespace commandline
