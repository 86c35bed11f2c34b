#pragma once

// The programs' command lines, read by CLI11 with the conventions all three share: a bad command
// line is one line of text for the caller to print (and exit 2), --help is CLI11's own text.

#include <CLI/CLI.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace commandline {

// What reading a command line came to.
enum class Reading { Run, Help, Bad };

// Shared settings: a repeated option takes its last value (wrappers append their own), defaults
// show in --help, and the help lays out each option's limits and default in words.
void Prepare(CLI::App& app, const std::string& footer);

// Parses args (argv[1..]) into what app binds. CLI11 reports by throwing; that stops here: a
// help request gives Help, any other ParseError gives Bad with its message, one line, in error.
Reading Read(CLI::App& app, const std::vector<std::string>& args, std::string& error);

// The whole help, every subcommand's options included.
std::string Help(const CLI::App& app);

// A decimal whole number in [low, high]; use with Option::transform. The text is rewritten in
// canonical decimal because CLI11 itself would read a leading 0 as octal.
CLI::Validator WholeNumber(std::int64_t low, std::int64_t high);

// --name WxH, each side a whole number in [low, high]; the default shown is the current size.
CLI::Option* AddSize(CLI::App& app, const std::string& name, int& width, int& height, int low,
                     int high, const std::string& description);

// --name PATH into path; an empty path names nothing and is refused.
CLI::Option* AddPath(CLI::App& app, const std::string& name, const std::string& label,
                     std::optional<std::filesystem::path>& path, const std::string& description);

}  // namespace commandline
