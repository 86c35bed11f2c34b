#include "layoutcheck/internal/LayoutRecord.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstddef>
#include <string>
#include <utility>

namespace layoutcheck {
namespace {

// Far past any path the game's scenes make, and a line's worth at most.
constexpr std::size_t MaxNameBytes = 200;

using nlohmann::json;

constexpr std::array<std::pair<const char*, ElementKind>, 6> KindNames = {{
    {"panel", ElementKind::Panel},
    {"card", ElementKind::Card},
    {"text", ElementKind::Text},
    {"button", ElementKind::Button},
    {"image", ElementKind::Image},
    {"ad", ElementKind::Ad},
}};

// Reads members of one JSON object; the first one that is wrong is remembered, with where it is
// ("elements[3].rect"), and every later read fails at once, so a caller checks once at the end.
class MemberReader {
 public:
  MemberReader(const json& object, std::string where, std::string& problem)
      : object_(object), where_(std::move(where)), problem_(problem) {
    if (problem_.empty() && !object_.is_object())
      problem_ = (where_.empty() ? "the record" : where_) + ": not an object";
  }

  bool ok() const { return problem_.empty(); }
  std::string At(const char* key) const { return where_.empty() ? key : where_ + "." + key; }

  // The member, when the object has it (null counts); none and the problem otherwise.
  const json* Member(const char* key) {
    if (!ok()) return nullptr;
    const auto it = object_.find(key);
    if (it != object_.end()) return &*it;
    problem_ = At(key) + ": missing";
    return nullptr;
  }

  bool Fail(const char* key, const std::string& what) {
    if (ok()) problem_ = At(key) + ": " + what;
    return false;
  }

  bool Number(const char* key, double& out) {
    const json* value = Member(key);
    if (!value) return false;
    if (!value->is_number()) return Fail(key, "not a number");
    out = value->get<double>();
    return true;
  }

  bool Text(const char* key, std::string& out) {
    const json* value = Member(key);
    if (!value) return false;
    if (!value->is_string()) return Fail(key, "not a string");
    out = value->get<std::string>();
    return true;
  }

  // An object's name or path, quoted in fault lines: the trace is outside text, so a name that
  // could not go in a line as it is (a control character, or past any name the game gives) is
  // refused, and the message names none of it.
  bool Name(const char* key, std::string& out) {
    if (!Text(key, out)) return false;
    if (out.size() > MaxNameBytes)
      return Fail(key, "a name over " + std::to_string(MaxNameBytes) + " bytes");
    for (unsigned char c : out)
      if (c < 0x20 || c == 0x7F) return Fail(key, "a name with a control character");
    return true;
  }

  bool Flag(const char* key, bool& out) {
    const json* value = Member(key);
    if (!value) return false;
    if (!value->is_boolean()) return Fail(key, "not true or false");
    out = value->get<bool>();
    return true;
  }

  bool Rect(const char* key, LayoutRect& out) {
    const json* value = Member(key);
    if (!value) return false;
    if (!value->is_array() || value->size() != 4) return Fail(key, "not [x, y, w, h]");
    for (const json& part : *value)
      if (!part.is_number()) return Fail(key, "not [x, y, w, h] of numbers");
    out = {(*value)[0].get<double>(), (*value)[1].get<double>(), (*value)[2].get<double>(),
           (*value)[3].get<double>()};
    if (out.w < 0 || out.h < 0) return Fail(key, "a negative width or height");
    return true;
  }

  bool Hue(const char* key, Colour& out) {
    std::string text;
    if (!Text(key, text)) return false;
    const std::optional<Colour> colour = Colour::Parse(text);
    if (!colour) return Fail(key, "not a colour \"#rrggbb\"");
    out = *colour;
    return true;
  }

 private:
  const json& object_;
  std::string where_;
  std::string& problem_;
};

bool ReadScreen(MemberReader& record, LayoutRecord& out, std::string& problem) {
  const json* screen = record.Member("screen");
  if (!screen) return false;
  MemberReader r(*screen, "screen", problem);
  r.Number("w", out.width) && r.Number("h", out.height) && r.Number("density", out.density) &&
      r.Rect("safe", out.safe);
  if (r.ok() && (out.width <= 0 || out.height <= 0)) r.Fail("w", "the screen has no area");
  if (r.ok() && out.density <= 0) r.Fail("density", "not above 0");
  return r.ok();
}

bool ReadLevel(MemberReader& record, LayoutRecord& out, std::string& problem) {
  const json* level = record.Member("level");
  if (!level) return false;
  if (level->is_null()) return true;  // no drawing on screen
  MemberReader r(*level, "level", problem);
  LayoutLevel read;
  if (r.Rect("rect", read.rect) && r.Hue("background", read.background)) {
    if (const json* lines = r.Member("lines")) {
      MemberReader l(*lines, "level.lines", problem);
      l.Hue("basic", read.basic) && l.Hue("filled", read.filled) && l.Hue("fail", read.fail);
    }
  }
  if (r.ok()) out.level = read;
  return r.ok();
}

bool ReadKind(MemberReader& r, ElementKind& out) {
  std::string name;
  if (!r.Text("kind", name)) return false;
  for (const auto& [known, kind] : KindNames)
    if (name == known) {
      out = kind;
      return true;
    }
  // The trace's words are outside text: the message names none of them, so none of their bytes
  // or length reach the checker's lines.
  return r.Fail("kind", "none of panel, card, text, button, image, ad");
}

bool ReadPanel(MemberReader& r, std::optional<std::string>& out) {
  const json* panel = r.Member("panel");
  if (!panel) return false;
  if (panel->is_null()) return true;
  if (!panel->is_string()) return r.Fail("panel", "neither a name nor null");
  std::string name;
  if (!r.Name("panel", name)) return false;
  out = std::move(name);
  return true;
}

bool ReadLook(MemberReader& r, TextLook& out) {
  if (!(r.Text("text", out.text) && r.Number("fontSize", out.fontSize) &&
        r.Rect("extent", out.extent) && r.Hue("color", out.colour) &&
        r.Hue("background", out.background)))
    return false;
  // The simulator's own ratio is only quoted; the rule works its own out.
  const json* contrast = r.Member("contrast");
  if (!contrast) return false;
  if (!contrast->is_number()) return r.Fail("contrast", "not a number");
  out.recordedContrast = contrast->get<double>();
  return true;
}

bool ReadElement(const json& element, const std::string& where, LayoutElement& out,
                 std::string& problem) {
  MemberReader r(element, where, problem);
  if (!(r.Name("object", out.object) && r.Name("path", out.path) && ReadKind(r, out.kind) &&
        ReadPanel(r, out.panel) && r.Rect("rect", out.rect) &&
        r.Flag("interactive", out.interactive)))
    return false;
  if (out.kind != ElementKind::Text) return true;
  TextLook look;
  if (!ReadLook(r, look)) return false;
  out.look = std::move(look);
  return true;
}

}  // namespace

std::optional<LayoutRecord> ReadLayoutRecord(const json& record, std::string& problem) {
  problem.clear();
  MemberReader r(record, "", problem);
  std::string kind;
  if (r.Text("k", kind) && kind != "layout") r.Fail("k", "not 'layout'");
  LayoutRecord out;
  if (!r.ok() || !ReadScreen(r, out, problem) || !ReadLevel(r, out, problem)) return std::nullopt;
  const json* elements = r.Member("elements");
  if (!elements) return std::nullopt;
  if (!elements->is_array()) {
    r.Fail("elements", "not an array");
    return std::nullopt;
  }
  out.elements.resize(elements->size());
  for (std::size_t i = 0; i < elements->size(); ++i)
    if (!ReadElement((*elements)[i], "elements[" + std::to_string(i) + "]", out.elements[i],
                     problem))
      return std::nullopt;
  return out;
}

}  // namespace layoutcheck
