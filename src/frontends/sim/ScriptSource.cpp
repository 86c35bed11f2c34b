#include "frontends/sim/ScriptSource.h"

#include <algorithm>
#include <cstddef>

#include "frontends/cli/Excerpt.h"
#include "frontends/sim/InputFile.h"

namespace sim {
namespace {

// At most limit + 1 bytes of the stream, as the bounded file read gives; none when reading
// failed. It grows as the text comes: standard input is usually a few lines.
std::optional<std::string> ReadStream(std::istream& in, std::size_t limit) {
  constexpr std::size_t Chunk = std::size_t{64} << 10;
  std::string text;
  while (in && text.size() <= limit) {
    const std::size_t had = text.size();
    text.resize(had + std::min(Chunk, limit + 1 - had));
    in.read(text.data() + had, static_cast<std::streamsize>(text.size() - had));
    text.resize(had + static_cast<std::size_t>(in.gcount()));
  }
  if (in.bad()) return std::nullopt;
  return text;
}

}  // namespace

std::optional<Script> ReadScript(const std::string& path, std::istream& in,
                                 std::string_view program, std::ostream& err) {
  const bool fromStdin = path == "-";
  const std::string named =
      fromStdin ? "on standard input" : "'" + commandline::Excerpt(path) + "'";
  std::string problem = "cannot be read";
  std::optional<std::string> text =
      fromStdin ? ReadStream(in, Script::MaxBytes) : ReadInputFile(path, Script::MaxBytes, problem);
  if (!text) {
    err << program << ": the script " << named << " " << problem << "\n";
    return std::nullopt;
  }
  if (text->size() > Script::MaxBytes) {
    err << program << ": the script " << named << " is larger than 8 MiB (" << Script::MaxBytes
        << " bytes)\n";
    return std::nullopt;
  }
  // The name leads every error line, so it is shown as an excerpt like any quoted text.
  Script script = Script::Parse(*text, fromStdin ? "stdin" : commandline::Excerpt(path));
  if (!script.ok()) {
    for (const std::string& line : script.errors()) err << line << "\n";
    return std::nullopt;
  }
  return script;
}

}  // namespace sim
