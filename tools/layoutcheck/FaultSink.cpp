#include "layoutcheck/internal/FaultSink.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "layoutcheck/internal/LayoutRules.h"

namespace layoutcheck {
namespace {

// The last `parts` names of a path ("Card/Label" for 2 of "Canvas/menu/Card/Label").
std::string PathEnd(const std::string& path, int parts) {
  std::size_t at = path.size();
  for (int i = 0; i < parts; ++i) {
    const std::size_t slash = at == 0 ? std::string::npos : path.rfind('/', at - 1);
    if (slash == std::string::npos) return path;
    at = slash;
  }
  return path.substr(at + 1);
}

bool SharedByAnother(const std::vector<std::string>& names, std::size_t self) {
  for (std::size_t i = 0; i < names.size(); ++i)
    if (i != self && names[i] == names[self]) return true;
  return false;
}

std::vector<std::string> NamesOf(const std::vector<LayoutElement>& elements) {
  std::vector<std::string> objects, names;
  for (const LayoutElement& e : elements) objects.push_back(e.object);
  for (std::size_t i = 0; i < elements.size(); ++i) {
    if (!SharedByAnother(objects, i)) {
      names.push_back(objects[i]);
      continue;
    }
    std::string name = elements[i].path;
    for (int parts = 2;; ++parts) {
      std::vector<std::string> ends;
      for (const LayoutElement& e : elements) ends.push_back(PathEnd(e.path, parts));
      if (!SharedByAnother(ends, i)) {
        name = ends[i];
        break;
      }
      if (ends[i] == elements[i].path) {  // two elements with one path: their places tell them
        name = elements[i].path + " #" + std::to_string(i);
        break;
      }
    }
    names.push_back(name);
  }
  return names;
}

}  // namespace

FaultSink::FaultSink(const LayoutRecord& record, LayoutCase where)
    : where_(std::move(where)), names_(NamesOf(record.elements)) {}

void FaultSink::Add(std::size_t element, const char* rule, std::string detail) {
  AddNamed(names_[element], rule, std::move(detail));
}

void FaultSink::AddNamed(std::string element, const char* rule, std::string detail) {
  faults_.push_back(
      {where_.screen, where_.size, where_.theme, std::move(element), rule, std::move(detail)});
}

std::string Dp(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value + 0.0);  // + 0.0: no "-0"
  std::string s = text;
  if (s.ends_with(".0")) s.resize(s.size() - 2);
  return s == "-0" ? "0" : s;
}

std::string RatioText(double ratio) {
  char text[32];
  // The nudge keeps a ratio written with two decimals (12.92) from losing its last one.
  std::snprintf(text, sizeof text, "%.2f", std::floor(ratio * 100 + 1e-6) / 100);
  std::string s = text;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s + ":1";
}

std::string RectText(const LayoutRect& rect) {
  return "[" + Dp(rect.x) + ", " + Dp(rect.y) + ", " + Dp(rect.w) + ", " + Dp(rect.h) + "]";
}

std::string Overhang(const LayoutRect& inner, const LayoutRect& outer) {
  const std::pair<const char*, double> edges[] = {{"left", outer.x - inner.x},
                                                  {"top", outer.y - inner.y},
                                                  {"right", inner.right() - outer.right()},
                                                  {"bottom", inner.bottom() - outer.bottom()}};
  std::string text;
  for (const auto& [edge, by] : edges)
    if (by > ToleranceDp)
      text += (text.empty() ? "" : ", ") + std::string(edge) + " " + Dp(by) + " dp";
  return text;
}

}  // namespace layoutcheck
