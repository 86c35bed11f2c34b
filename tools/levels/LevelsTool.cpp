#include "levels/internal/LevelsTool.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>

#include "flow/Variables.h"
#include "frontends/cli/Excerpt.h"
#include "levels/internal/ContactSheet.h"
#include "levels/internal/Difficulty.h"
#include "levels/internal/HardList.h"
#include "levels/internal/LevelCheck.h"
#include "levels/internal/LevelsOptions.h"
#include "platform/core/Log.h"
#include "scenes/AppConfig.h"

// POSIX leaves it to the program to declare this variable; WritePng hands it to the child process
// as its environment.
extern char** environ;

namespace content {
namespace {

namespace fs = std::filesystem;

// A folder under the current directory wins over the one among the app's resources. The second
// path is returned untested, so callers that read levels from it check that it exists.
fs::path DefaultFolder() {
  const fs::path local = "resources/Levels";
  std::error_code ec;
  if (fs::is_directory(local, ec)) return local;
  return scenes::AppResourceDirectory() / "Levels";
}

// What the inputs name: the level files, and the folders among them (checked whole).
struct Inputs {
  std::vector<fs::path> files;
  std::vector<fs::path> folders;
};

std::optional<Inputs> Resolve(const std::vector<fs::path>& paths, std::string& error) {
  Inputs in;
  for (const fs::path& p : paths.empty() ? std::vector<fs::path>{DefaultFolder()} : paths) {
    std::error_code ec;
    if (fs::is_directory(p, ec)) {
      in.folders.push_back(p);
      for (const fs::path& f : LevelCheck::LevelFiles(p)) in.files.push_back(f);
    } else if (fs::is_regular_file(p, ec)) {
      in.files.push_back(p);
    } else {
      error = "no such file or folder '" + commandline::Excerpt(p.string()) + "'";
      return std::nullopt;
    }
  }
  return in;
}

fs::path HardFileFor(const LevelsOptions& o, const fs::path& folder) {
  if (o.hard) return *o.hard;
  // A trailing slash counts as an empty last name, so "resources/Levels/" needs one step up more
  // than "resources/Levels". Both end at resources/HardLevels.json.
  fs::path parent = folder.lexically_normal().parent_path();
  if (folder.lexically_normal().filename().empty()) parent = parent.parent_path();
  return parent / "HardLevels.json";
}

std::vector<LevelReport> CheckAll(const Inputs& in) {
  // The game logs as it plays; the reports carry every line an author needs.
  const bool muted = engine::Log::IsStderrMuted();
  engine::Log::SetStderrMuted(true);
  std::vector<LevelReport> reports;
  for (const fs::path& f : in.files) reports.push_back(LevelCheck::CheckFile(f));
  // Puts back what the caller had, so a log that was muted before stays muted.
  engine::Log::SetStderrMuted(muted);
  return reports;
}

std::string Fixed(double v, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, v);
  return text;
}

int Check(const LevelsOptions& o, const Inputs& in, std::ostream& out) {
  const std::vector<LevelReport> reports = CheckAll(in);
  std::vector<Problem> problems;
  for (const LevelReport& r : reports)
    problems.insert(problems.end(), r.problems.begin(), r.problems.end());
  const auto distinct = LevelCheck::CheckDistinct(reports);
  problems.insert(problems.end(), distinct.begin(), distinct.end());
  // The set and its hard list are checked for folders alone, since a few files named by hand are
  // not expected to be complete.
  for (const fs::path& folder : in.folders) {
    const auto set = LevelCheck::CheckFileSet(folder, Variables::TotalLevels);
    problems.insert(problems.end(), set.begin(), set.end());
    // The reports of all inputs go in, not just those of this folder.
    const auto hard =
        LevelCheck::CheckHardLevels(HardFileFor(o, folder), reports, Variables::TotalLevels);
    problems.insert(problems.end(), hard.begin(), hard.end());
  }
  // With files alone the hard list is checked on request. When folders are given, the loop above
  // has already used the same option, so this must not run again.
  if (in.folders.empty() && o.hard) {
    const auto hard = LevelCheck::CheckHardLevels(*o.hard, reports, Variables::TotalLevels);
    problems.insert(problems.end(), hard.begin(), hard.end());
  }
  for (const Problem& p : problems) out << p.Line() << "\n";
  return problems.empty() ? 0 : 1;
}

// The list holds indexes counted from 0 and drawings are numbered from 1, so index 11 marks
// drawing 12. If the list cannot be read, the set is empty and the problems are dropped, so the
// table and the sheet appear without marks; the check command is the one to report them.
std::set<int> HardNumbers(const fs::path& hardFile) {
  std::vector<Problem> ignored;
  std::set<int> numbers;
  if (auto list = HardList::Read(hardFile, hardFile.filename().string(), ignored))
    for (int index : *list) numbers.insert(index + 1);
  return numbers;
}

int DifficultyTable(const LevelsOptions& o, const Inputs& in, std::ostream& out) {
  const std::vector<LevelReport> reports = CheckAll(in);
  // One hard list serves the whole table, the one of the first folder, or of the default folder
  // when just files were named.
  const std::set<int> hard =
      HardNumbers(HardFileFor(o, in.folders.empty() ? DefaultFolder() : in.folders.front()));
  if (o.markdown) {
    out << "| drawing | segments | odd junctions | random strokes stuck | difficulty | hard |\n"
        << "|---:|---:|---:|---:|---:|:---:|\n";
  } else {
    out << "file              segments  odd  stuck  difficulty  hard\n";
  }
  // The two lists run in parallel, one entry for each measured drawing with a number. Files with
  // other names have a row in the table but no part in the correlation.
  std::vector<double> numbers, values;
  bool allMeasured = true;
  for (const LevelReport& r : reports) {
    const bool isHard = r.number && hard.count(*r.number);
    if (!r.figures) {
      allMeasured = false;
      out << (o.markdown ? "| " + r.file + " | | | | does not load | |\n"
                         : r.file + "  does not load\n");
      continue;
    }
    const auto& f = *r.figures;
    if (r.number) {
      numbers.push_back(*r.number);
      values.push_back(f.value);
    }
    // The share is a fraction, so 0.25 is shown as 25.0%.
    const std::string stuck = Fixed(100 * f.trapShare, 1) + "%";
    if (o.markdown) {
      out << "| " << (r.number ? std::to_string(*r.number) : r.file) << " | " << f.segments << " | "
          << f.oddJunctions << " | " << stuck << " | " << Fixed(f.value, 1) << " | "
          << (isHard ? "hard" : "") << " |\n";
    } else {
      char line[160];
      // The width pads short names but does not cut long ones, which push their columns to the
      // right.
      std::snprintf(line, sizeof line, "%-16s  %8d  %3d  %5s  %10.1f  %s\n", r.file.c_str(),
                    f.segments, f.oddJunctions, stuck.c_str(), f.value, isHard ? "hard" : "");
      out << line;
    }
  }
  const double rho = Difficulty::RankCorrelation(numbers, values);
  out << (o.markdown ? "\n" : "")
      << "rank correlation of drawing number and difficulty: " << Fixed(rho, 3) << " over "
      << values.size() << " drawings\n";
  // The status tells whether every drawing could be measured; broken design rules do not change
  // it.
  return allMeasured ? 0 : 1;
}

// rsvg-convert is optional: the SVG is the artifact, the PNG a convenience.
void WritePng(const fs::path& svg, std::ostream& err) {
  fs::path png = svg;
  png.replace_extension(".png");
  const std::string svgText = svg.string(), pngText = png.string();
  std::vector<char*> argv{const_cast<char*>("rsvg-convert"), const_cast<char*>("-o"),
                          const_cast<char*>(pngText.c_str()), const_cast<char*>(svgText.c_str()),
                          nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "rsvg-convert", nullptr, nullptr, argv.data(), environ) != 0) return;
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
    err << "wrote " << commandline::Excerpt(pngText) << "\n";
  else
    err << "rsvg-convert could not write " << commandline::Excerpt(pngText) << "\n";
}

int Sheet(const LevelsOptions& o, std::ostream& err) {
  const fs::path& target = o.sheet;
  const fs::path folder = o.inputs.empty() ? DefaultFolder() : o.inputs.front();
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    err << "pathlet-levels: no such folder '" << commandline::Excerpt(folder.string()) << "'\n";
    return 2;
  }
  Inputs in;
  in.folders.push_back(folder);
  for (const fs::path& f : LevelCheck::LevelFiles(folder))
    if (LevelCheck::NumberOf(f)) in.files.push_back(f);
  const std::vector<LevelReport> reports = CheckAll(in);
  const std::set<int> hard = HardNumbers(HardFileFor(o, folder));
  // Every drawing the game needs has a cell, so a gap in the set shows on the sheet.
  std::map<int, const LevelReport*> byNumber;
  for (const LevelReport& r : reports) byNumber[*r.number] = &r;
  const int last =
      std::max(Variables::TotalLevels, byNumber.empty() ? 0 : byNumber.rbegin()->first);
  std::vector<ContactSheet::Cell> cells;
  for (int n = 1; n <= last; ++n) {
    const auto found = byNumber.find(n);
    const LevelReport* r = found == byNumber.end() ? nullptr : found->second;
    cells.push_back({n, r && r->drawing ? &*r->drawing : nullptr, hard.count(n) > 0,
                     r ? "does not load" : "missing"});
  }

  const fs::path temp = target.string() + ".tmp";
  {
    std::ofstream file(temp, std::ios::binary | std::ios::trunc);
    file << ContactSheet::Svg(cells);
    if (!file.flush()) {
      err << "pathlet-levels: cannot write '" << commandline::Excerpt(target.string()) << "'\n";
      fs::remove(temp, ec);
      return 1;
    }
  }
  fs::rename(temp, target, ec);
  if (ec) {
    err << "pathlet-levels: cannot write '" << commandline::Excerpt(target.string()) << "'\n";
    fs::remove(temp, ec);
    return 1;
  }
  err << "wrote " << commandline::Excerpt(target.string()) << " (" << reports.size()
      << " drawings)\n";
  WritePng(target, err);
  return 0;
}

}  // namespace

int RunLevelsTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string error;
  const std::optional<LevelsOptions> o = LevelsOptions::Parse(args, error);
  if (!o) {
    err << "pathlet-levels: " << error << "\n";
    return 2;
  }
  if (o->help) {
    out << LevelsOptions::Usage();
    return 0;
  }
  // Sheet branches off before Resolve, which would also accept single files; it tests for itself
  // that its input is a folder.
  if (o->command == "sheet") return Sheet(*o, err);
  const std::optional<Inputs> in = Resolve(o->inputs, error);
  if (!in) {
    err << "pathlet-levels: " << error << "\n";
    return 2;
  }
  // The parser accepts three commands and sheet is already handled, so anything other than check
  // is difficulty.
  return o->command == "check" ? Check(*o, *in, out) : DifficultyTable(*o, *in, out);
}

}  // namespace content
