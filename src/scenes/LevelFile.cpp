/*
 * Turns the JSON text of a level into a LevelFile, or refuses it with one message. ReadLevel
 * parses the text and then checks in a fixed order: the top-level members, the junctions, the
 * segments, the solution. Each stage relies on the one before, since segments index junctions and
 * solution steps index segments. One Reader is passed through all of them and holds the first
 * problem, which stops the remaining work. ReadLevelFile adds the name of the source to the
 * message, and a level that fails part way is never handed out.
 */
#include "scenes/LevelFile.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/core/JsonDocument.h"

namespace scenes {
namespace {

using Json = nlohmann::json;

// A float holds every number below this in size; from here on the game's float would be an
// infinity (it is halfway between the largest float and 2^128, and that tie rounds up).
constexpr double FloatOverflow = 0x1.ffffffp127;

// Collects the first problem found; every check after it is skipped. Names of the parts are
// callables, composed only for a problem: a good file makes no message text at all.
class Reader {
 public:
  // Empty as long as the file is good; ReadLevel tests it to decide whether to go on to the next
  // item or stage.
  std::optional<std::string> problem;

  // The result is false in every case, so a check can report and leave in one statement. A later
  // call does not overwrite an earlier message.
  bool Fail(std::string text) {
    if (!problem) problem = std::move(text);
    return false;
  }

  // A number that a float can hold: values beyond its range would arrive as infinities.
  template <class Name>
  bool Finite(const Json& value, const Name& what, double& out) {
    if (!value.is_number()) return Fail(what() + " is not a number");
    out = value.get<double>();
    // The parser refuses what a double cannot hold, so every number here is finite.
    if (!(std::fabs(out) < FloatOverflow))
      return Fail(what() + " " + value.dump() + " is beyond the range of a float");
    return true;
  }

  // The limits themselves are accepted: only a size above MaxCoordinate is refused, on either side
  // of zero.
  template <class Name>
  bool Coordinate(const Json& value, const Name& what, double& out) {
    if (!value.is_number()) return Fail(what() + " is not a number");
    out = value.get<double>();
    if (std::fabs(out) > MaxCoordinate)
      return Fail(what() + " " + value.dump() + " is outside [-" + std::to_string(MaxCoordinate) +
                  ", " + std::to_string(MaxCoordinate) + "]");
    return true;
  }

  template <class Name>
  bool Point(const Json& value, const Name& what, LevelFile::Point& out) {
    if (!value.is_array() || value.size() != 2) return Fail(what() + " is not a point [x, y]");
    // The names of the parts are built on the caller's name, so a bad second number in the third
    // junction is reported as "junction 2 y". They hold references and are used only within this
    // call.
    auto xName = [&] { return what() + " x"; };
    auto yName = [&] { return what() + " y"; };
    return Coordinate(value[0], xName, out.x) && Coordinate(value[1], yName, out.y);
  }

  // Accepts 0 to count - 1. With three junctions, 2 passes while 3 and -1 are refused; 1.0 is
  // refused too, because JSON numbers with a fraction part are not integers to the library. With a
  // count of zero nothing passes.
  template <class Name>
  bool Index(const Json& value, const Name& what, std::size_t count, int& out) {
    // True for signed and unsigned values alike, which is why the range test has two branches.
    // Read as signed, 18446744073709551615 would become -1.
    if (!value.is_number_integer()) return Fail(what() + " is not an index");
    // Compared before narrowing, so a huge index cannot wrap into range.
    if (value.is_number_unsigned()
            ? value.get<std::uint64_t>() >= count
            : value.get<std::int64_t>() < 0 ||
                  static_cast<std::uint64_t>(value.get<std::int64_t>()) >= count)
      return Fail(what() + " " + value.dump() + " is out of range (" + std::to_string(count) +
                  " available)");
    // The value is below count by now, so it fits an int as long as count does.
    out = static_cast<int>(value.get<std::int64_t>());
    return true;
  }

  // Returns null after recording the problem, so callers need only test the pointer and stop.
  template <class Name>
  const Json* Required(const Json& object, const char* member, const Name& where) {
    const Json* found = Member(object, member);
    if (!found) Fail(where() + "member '" + member + "' is missing");
    return found;
  }

  // A member of an object, or none. The object's own map is asked with a key made once: the
  // library's lookup measures the name at every comparison and builds iterators to answer.
  static const Json* Member(const Json& object, std::string_view name) {
    // The library throws if the value is not an object, so callers establish that first: ReadLevel
    // for the document, ReadSegment for each segment.
    const Json::object_t& members = object.get_ref<const Json::object_t&>();
    auto found = members.find(Json::object_t::key_type(name));
    // The pointer leads into the parsed document and is good only while that document lives.
    return found == members.end() ? nullptr : &found->second;
  }
};

// Fills one segment in place. Members that are absent leave the defaults of the struct, so a
// segment with only "from" and "to" has no via points.
bool ReadSegment(Reader& r, const Json& value, std::size_t i, std::size_t junctionCount,
                 LevelFile::Segment& out) {
  auto name = [i] { return "segment " + std::to_string(i); };
  if (!value.is_object()) return r.Fail(name() + " is not an object");
  auto where = [&] { return name() + ": "; };
  const Json* from = r.Required(value, "from", where);
  // Looked up only when "from" was found; a null here therefore stands for either one missing, and
  // the single test below covers both.
  const Json* to = from ? r.Required(value, "to", where) : nullptr;
  auto fromName = [&] { return name() + " from"; };
  auto toName = [&] { return name() + " to"; };
  if (!to || !r.Index(*from, fromName, junctionCount, out.from) ||
      !r.Index(*to, toName, junctionCount, out.to))
    return false;
  // Compares indexes, not positions: two different junctions at the same coordinates are accepted.
  if (out.from == out.to)
    return r.Fail(name() + " has the same junction " + std::to_string(out.from) + " at both ends");

  if (const Json* via = Reader::Member(value, "via")) {
    if (!via->is_array()) return r.Fail(name() + " via is not a list of points");
    if (via->size() > MaxViaPoints)
      return r.Fail(name() + " has " + std::to_string(via->size()) + " via points (at most " +
                    std::to_string(MaxViaPoints) + ")");
    // Sized up front, after the limit check, so that each point is read straight into its place.
    out.via.resize(via->size());
    for (std::size_t k = 0; k < via->size(); ++k)
      if (!r.Point((*via)[k], [&] { return name() + " via point " + std::to_string(k); },
                   out.via[k]))
        return false;
  }

  if (const Json* enter = Reader::Member(value, "enter")) {
    static const std::string none;
    // Bound either to the text in the document or to the static string, so nothing is copied and
    // the reference stays good for the tests below.
    const std::string& kind = enter->is_string() ? enter->get_ref<const std::string&>() : none;
    // Has its own message because the word is understood but would leave the segment with no way
    // in.
    if (kind == "none") return r.Fail(name() + " has no enterable end");
    if (kind != "both" && kind != "from" && kind != "to")
      return r.Fail(name() + " enter is not \"both\", \"from\" or \"to\"");
    // "both" sets both flags, "from" sets only the start and "to" only the end.
    out.enterFromStart = kind != "to";
    out.enterFromEnd = kind != "from";
  }
  return true;
}

// Judges a step by itself against the segments already read. With three segments, [2, "to"] has a
// valid index and enters from the end, so segment 2 must allow that; if its "enter" is "from", the
// step is refused.
bool ReadStep(Reader& r, const Json& value, std::size_t i,
              const std::vector<LevelFile::Segment>& segments, LevelFile::Step& out) {
  auto name = [i] { return "solution step " + std::to_string(i); };
  if (!value.is_array() || value.size() != 2 || !value[1].is_string())
    return r.Fail(name() + " is not [segment, \"from\" or \"to\"]");
  auto segmentName = [&] { return name() + " segment"; };
  if (!r.Index(value[0], segmentName, segments.size(), out.segment)) return false;
  const std::string& end = value[1].get_ref<const std::string&>();
  if (end != "from" && end != "to") return r.Fail(name() + " end is not \"from\" or \"to\"");
  out.fromStart = end == "from";
  // Index has just proved the number to be in range, so the element exists.
  const LevelFile::Segment& segment = segments[static_cast<std::size_t>(out.segment)];
  if (out.fromStart ? !segment.enterFromStart : !segment.enterFromEnd)
    return r.Fail(name() + " enters segment " + std::to_string(out.segment) + " from its \"" + end +
                  "\" end, which has no node record");
  return true;
}

// The members every level has, and its optional ones; the lists are read only once the sizes
// of all three are known to be within bounds.
struct TopLevel {
  // The three pointers stay null until the member is found, and they lead into the parsed document
  // rather than holding copies.
  const Json* junctions = nullptr;
  const Json* segments = nullptr;
  const Json* solution = nullptr;
};

bool ReadTopLevel(Reader& r, const Json& doc, LevelFile& level, TopLevel& out) {
  auto top = [] { return std::string(); };
  out.junctions = r.Required(doc, "junctions", top);
  // Each lookup waits for the one before it, so the last pointer is set only if all three members
  // exist.
  out.segments = out.junctions ? r.Required(doc, "segments", top) : nullptr;
  out.solution = out.segments ? r.Required(doc, "solution", top) : nullptr;
  if (!out.solution) return false;
  if (!out.junctions->is_array()) return r.Fail("junctions is not a list");
  if (!out.segments->is_array()) return r.Fail("segments is not a list");
  if (!out.solution->is_array()) return r.Fail("solution is not a list");
  // Measured before ReadLevel resizes its lists to match, so an oversized list is refused without
  // allocating for it.
  if (out.junctions->size() > MaxJunctions)
    return r.Fail(std::to_string(out.junctions->size()) + " junctions (at most " +
                  std::to_string(MaxJunctions) + ")");
  if (out.segments->size() > MaxSegments)
    return r.Fail(std::to_string(out.segments->size()) + " segments (at most " +
                  std::to_string(MaxSegments) + ")");

  if (const Json* title = Reader::Member(doc, "title")) {
    if (!title->is_string()) return r.Fail("title is not text");
    level.title = title->get<std::string>();
  }
  if (const Json* threshold = Reader::Member(doc, "closeDistanceThreshold")) {
    double value = 0;
    if (!r.Finite(
            *threshold, [] { return std::string("closeDistanceThreshold"); }, value))
      return false;
    // Finite has ruled out sizes that would round to infinity here.
    level.closeDistanceThreshold = static_cast<float>(value);
  }
  return true;
}

std::optional<LevelFile> ReadLevel(std::string_view text, std::string& problem) {
  const std::optional<Json> parsed =
      engine::ParseJsonDocument(text, {MaxLevelFileBytes, MaxNesting}, problem);
  if (!parsed) return std::nullopt;
  // Everything found below points into this document, which lives until the function returns.
  const Json& doc = *parsed;
  if (!doc.is_object()) {
    problem = "the top level is not an object";
    return std::nullopt;
  }

  Reader r;
  LevelFile level;
  TopLevel top;
  // A false result has always recorded a problem. The later stages test for that and are skipped,
  // which also keeps them from using pointers that may still be null.
  if (ReadTopLevel(r, doc, level, top)) {
    level.junctions.resize(top.junctions->size());
    // The results of the reads in these loops are not looked at: a failure shows in r.problem, and
    // the loop condition ends on it.
    for (std::size_t i = 0; i < top.junctions->size() && !r.problem; ++i)
      r.Point((*top.junctions)[i], [i] { return "junction " + std::to_string(i); },
              level.junctions[i]);
  }
  if (!r.problem) {
    level.segments.resize(top.segments->size());
    for (std::size_t i = 0; i < top.segments->size() && !r.problem; ++i)
      ReadSegment(r, (*top.segments)[i], i, level.junctions.size(), level.segments[i]);
  }
  if (!r.problem) {
    level.solution.resize(top.solution->size());
    for (std::size_t i = 0; i < top.solution->size() && !r.problem; ++i)
      ReadStep(r, (*top.solution)[i], i, level.segments, level.solution[i]);
  }
  if (r.problem) {
    problem = *r.problem;
    return std::nullopt;
  }
  return level;
}

}  // namespace

// The curve runs from the "from" junction through the via points, in file order, to the "to"
// junction: two via points give four points, none gives two. The segment's indexes must be valid
// for this level's junctions; they are not checked here.
std::vector<LevelFile::Point> LevelFile::CurvePoints(const Segment& segment) const {
  std::vector<Point> points;
  points.reserve(segment.via.size() + 2);
  points.push_back(junctions[static_cast<std::size_t>(segment.from)]);
  points.insert(points.end(), segment.via.begin(), segment.via.end());
  points.push_back(junctions[static_cast<std::size_t>(segment.to)]);
  return points;
}

std::optional<LevelFile> ReadLevelFile(std::string_view text, std::string_view sourceName,
                                       std::string& error) {
  std::string problem;
  std::optional<LevelFile> level = ReadLevel(text, problem);
  // The error text is written only on refusal and is left as it was on success, so callers should
  // go by the result.
  if (!level) error = "Level '" + std::string(sourceName) + "' refused: " + problem;
  return level;
}

}  // namespace scenes
