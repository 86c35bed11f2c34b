#include "levels/internal/LevelCheck.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <set>
#include <system_error>

#include "frontends/cli/Excerpt.h"
#include "levels/internal/HardList.h"
#include "levels/internal/LevelPlaythrough.h"
#include "levels/internal/LevelRules.h"
#include "platform/core/Resources.h"
#include "scenes/LevelFile.h"

namespace content {
namespace {

// Positions closer than this are the same point when drawings are compared.
constexpr double ShapeGrid = 0.05;

// Turns a coordinate into a whole number of grid cells, so that keys are built from integers and
// tiny rounding differences mostly vanish: 0.10 and 0.11 both give 2.
long long Snap(double v) {
  return std::llround(v / ShapeGrid);
}

// A drawing's shape, free of where it sits, its junction numbering and segment directions.
std::string ShapeKey(const LevelDrawing& d) {
  // The mean of the junctions serves as the origin, because it moves with the drawing. Junctions
  // at (1, 1) and (3, 1) have their centre at (2, 1), so their x values become -20 and 20 cells
  // wherever the pair is placed. Without junctions the centre stays at 0, which avoids a division
  // by zero.
  double cx = 0, cy = 0;
  for (const auto& j : d.junctions) cx += j.x, cy += j.y;
  if (!d.junctions.empty()) {
    cx /= static_cast<double>(d.junctions.size());
    cy /= static_cast<double>(d.junctions.size());
  }
  auto text = [&](LevelDrawing::Point p) {
    return std::to_string(Snap(p.x - cx)) + "," + std::to_string(Snap(p.y - cy)) + ";";
  };
  std::vector<std::string> segments;
  for (const auto& s : d.segments) {
    const std::vector<LevelDrawing::Point> points = d.CurvePoints(s);
    std::string forward, backward;
    for (const auto& p : points) forward += text(p);
    for (auto p = points.rbegin(); p != points.rend(); ++p) backward += text(*p);
    // Of the two readings of a curve the smaller text is kept, so the key is the same whichever
    // end the segment was authored from.
    segments.push_back(std::min(forward, backward));
  }
  // Sorting removes the order of the segments in the file from the key.
  std::sort(segments.begin(), segments.end());
  std::string key;
  for (const auto& s : segments) key += s + "|";
  return key;
}

// Drops white space and lowers case, so "Big Star" and "bigstar" count as one title. The casts to
// unsigned char are needed because the cctype functions are undefined for negative char values.
std::string Folded(const std::string& title) {
  std::string out;
  for (char c : title)
    if (!std::isspace(static_cast<unsigned char>(c)))
      out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::string LevelCheck::DisplayName(const std::filesystem::path& path) {
  const std::string folder = commandline::Excerpt(path.parent_path().filename().string());
  const std::string name = commandline::Excerpt(path.filename().string());
  return folder.empty() ? name : folder + "/" + name;
}

std::optional<int> LevelCheck::NumberOf(const std::filesystem::path& path) {
  if (path.extension() != ".json") return std::nullopt;
  const std::string stem = path.stem().string();
  // A leading zero is refused, so "0.json" and "012.json" have no number and no two names share
  // one. At most six digits keeps std::stoi below within the range of int.
  if (stem.empty() || stem.size() > 6 || stem[0] == '0') return std::nullopt;
  for (char c : stem)
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
  return std::stoi(stem);
}

LevelReport LevelCheck::CheckFile(const std::filesystem::path& path) {
  LevelReport report;
  report.path = path;
  report.file = DisplayName(path);
  report.number = NumberOf(path);
  const std::optional<std::string> text = engine::ReadTextFile(path, scenes::MaxLevelFileBytes);
  if (!text) {
    report.problems.push_back({report.file, "loads", "cannot read the file"});
    return report;
  }
  // The game's own reader: a file it refuses is reported with the line the game would log, and
  // is not played.
  std::string error;
  std::optional<scenes::LevelFile> level = scenes::ReadLevelFile(*text, report.file, error);
  if (!level) {
    report.problems.push_back({report.file, "loads", error});
    return report;
  }
  // The playthrough is given the path and not the parsed level, so the game loads the file for
  // itself.
  LevelPlaythrough::Result play = LevelPlaythrough::Play(path, report.file);
  if (!play.loaded) {
    // Leaving without a drawing makes CheckDistinct skip this report, and without figures it adds
    // no difficulty to the hard list check.
    report.problems = std::move(play.problems);
    return report;
  }
  // The level is moved from here on, so later steps must use report.drawing. Building it also
  // makes the splines that the rules measure.
  report.drawing.emplace(std::move(*level));
  report.problems = LevelRules::Check(*report.drawing, report.file);
  report.problems.insert(report.problems.end(), play.problems.begin(), play.problems.end());
  report.figures = Difficulty::Measure(*report.drawing);
  return report;
}

std::vector<std::filesystem::path> LevelCheck::LevelFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  // With the error code, a folder that cannot be opened gives an empty list instead of an
  // exception.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json")
      files.push_back(entry.path());
  // Numbers are compared as numbers, so 2.json comes before 10.json. Names without a number follow
  // all numbered ones, ordered as text.
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
    const auto na = NumberOf(a), nb = NumberOf(b);
    if (na && nb) return *na < *nb;
    if (na || nb) return na.has_value();
    return a.filename() < b.filename();
  });
  return files;
}

std::vector<Problem> LevelCheck::CheckFileSet(const std::filesystem::path& folder, int levelCount) {
  std::vector<Problem> out;
  std::filesystem::path clean = folder.lexically_normal();
  if (clean.filename().empty()) clean = clean.parent_path();  // "Levels/" names Levels
  const std::string name = commandline::Excerpt(clean.filename().string());
  std::set<int> present;
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec);
  if (ec) {
    out.push_back({name, "file set", "cannot list the folder"});
    return out;
  }
  for (const auto& entry : it) {
    const auto number = NumberOf(entry.path());
    if (entry.is_regular_file() && number && *number >= 1 && *number <= levelCount)
      present.insert(*number);
    else
      out.push_back({DisplayName(entry.path()), "file set",
                     "not one of 1.json .. " + std::to_string(levelCount) + ".json"});
  }
  std::string missing;
  for (int n = 1; n <= levelCount; ++n)
    if (!present.count(n)) missing += (missing.empty() ? "" : ", ") + std::to_string(n) + ".json";
  if (!missing.empty()) out.push_back({name, "file set", "missing " + missing});
  std::sort(out.begin(), out.end(),
            [](const Problem& a, const Problem& b) { return a.file < b.file; });
  return out;
}

std::vector<Problem> LevelCheck::CheckDistinct(const std::vector<LevelReport>& reports) {
  std::vector<Problem> out;
  std::map<std::string, std::string> shapes, titles;
  for (const LevelReport& r : reports) {
    if (!r.drawing) continue;
    const auto [shape, newShape] = shapes.emplace(ShapeKey(*r.drawing), r.file);
    if (!newShape)
      out.push_back({r.file, "distinct drawings", "the same drawing as " + shape->second});
    if (Folded(r.drawing->title).empty()) continue;
    const auto [title, newTitle] = titles.emplace(Folded(r.drawing->title), r.file);
    if (!newTitle)
      out.push_back({r.file, "distinct titles",
                     "title \"" + commandline::Excerpt(r.drawing->title) +
                         "\" is also the title of " + title->second});
  }
  return out;
}

std::vector<Problem> LevelCheck::CheckHardLevels(const std::filesystem::path& hardFile,
                                                 const std::vector<LevelReport>& reports,
                                                 int levelCount) {
  std::vector<Problem> out;
  const std::string file = commandline::Excerpt(hardFile.filename().string());
  const std::optional<std::vector<int>> list = HardList::Read(hardFile, file, out);
  if (!list) return out;
  std::map<int, double> difficulty;
  for (const LevelReport& r : reports)
    if (r.number && r.figures) difficulty[*r.number] = r.figures->value;
  std::vector<Problem> found = HardList::Check(*list, levelCount, difficulty, file);
  out.insert(out.end(), found.begin(), found.end());
  return out;
}

}  // namespace content
