#include "frontends/web/internal/PageLayout.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "scenes/LayoutRecord.h"

namespace web {
namespace {

using nlohmann::ordered_json;

// A number of the record, or NaN when it is missing or not a number.
double RecordNumber(const ordered_json& value) {
  return value.is_number() ? value.get<double>() : std::nan("");
}

// Hundredths of a CSS pixel, as the record keeps hundredths of a dp.
double CssHundredths(double value) {
  return std::round(value * 100) / 100 + 0.0;  // + 0.0 turns -0 into 0
}

}  // namespace

ordered_json PageLayoutRecord(engine::Runtime& runtime, const scenes::LevelView& level) {
  ordered_json record = {{"k", "layout"}};
  record.update(scenes::LayoutRecord(runtime, level));
  return record;
}

ordered_json ButtonsOnCanvas(const ordered_json& record, double cssWidth, double cssHeight) {
  ordered_json buttons = ordered_json::object();
  const ordered_json* screen = record.contains("screen") ? &record["screen"] : nullptr;
  const ordered_json* elements = record.contains("elements") ? &record["elements"] : nullptr;
  if (!screen || !screen->is_object() || !elements || !elements->is_array()) return buttons;
  const double kx = cssWidth / RecordNumber(screen->value("w", ordered_json()));
  const double ky = cssHeight / RecordNumber(screen->value("h", ordered_json()));
  if (!std::isfinite(kx) || !std::isfinite(ky) || !(kx > 0) || !(ky > 0)) return buttons;
  for (const ordered_json& element : *elements) {
    if (!element.is_object() || element.value("interactive", false) != true) continue;
    const ordered_json& object = element.value("object", ordered_json());
    const ordered_json& rect = element.value("rect", ordered_json());
    if (!object.is_string() || !rect.is_array() || rect.size() != 4) continue;
    const double x = RecordNumber(rect[0]) * kx, y = RecordNumber(rect[1]) * ky;
    const double w = RecordNumber(rect[2]) * kx, h = RecordNumber(rect[3]) * ky;
    if (!std::isfinite(x + y + w + h)) continue;
    buttons[object.get<std::string>()] = {
        {"x", CssHundredths(x + w / 2)},
        {"y", CssHundredths(y + h / 2)},
        {"box", {CssHundredths(x), CssHundredths(y), CssHundredths(w), CssHundredths(h)}}};
  }
  return buttons;
}

}  // namespace web
