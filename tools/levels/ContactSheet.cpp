#include "levels/internal/ContactSheet.h"

#include <algorithm>
#include <cstdio>

#include "levels/internal/LevelRules.h"

namespace content {
namespace {

constexpr double Scale = 16;  // pixels a world unit
constexpr double Pad = 10;
constexpr double Header = 24;  // room for the number above the drawing
// The drawing area follows the safe area in LevelRules, so a change there resizes every cell and
// the whole picture.
constexpr double AreaWidth = (LevelRules::SafeRight - LevelRules::SafeLeft) * Scale;
constexpr double AreaHeight = (LevelRules::SafeTop - LevelRules::SafeBottom) * Scale;
constexpr double CellWidth = AreaWidth + 2 * Pad;
constexpr double CellHeight = AreaHeight + Header + 2 * Pad;

// One decimal is a tenth of a pixel, enough for a picture, and keeps the text short.
std::string Num(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", v);
  return text;
}

}  // namespace

std::string ContactSheet::Svg(const std::vector<Cell>& cells) {
  const int count = static_cast<int>(cells.size());
  // Rounds up to whole rows: with 10 columns, 11 cells give (11 + 9) / 10 = 2. An empty list still
  // gets one row, so the picture never has zero height.
  const int rows = std::max(1, (count + Columns - 1) / Columns);
  const double width = Columns * CellWidth;
  const double height = rows * CellHeight;
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Num(width) + "\" height=\"" +
         Num(height) + "\" viewBox=\"0 0 " + Num(width) + " " + Num(height) + "\">\n";
  svg += "<rect width=\"100%\" height=\"100%\" fill=\"#0e1014\"/>\n";
  for (int i = 0; i < count; ++i) {
    const Cell& cell = cells[static_cast<size_t>(i)];
    // Cell 23 lands in column 3 of row 2, both counted from 0.
    const double left = (i % Columns) * CellWidth;
    const double top = (i / Columns) * CellHeight;
    const double areaLeft = left + Pad, areaTop = top + Pad + Header;
    // World y grows upwards, the picture's downwards.
    auto x = [&](double wx) { return Num(areaLeft + (wx - LevelRules::SafeLeft) * Scale); };
    // The top of the safe area maps to areaTop, and each world unit below it adds Scale pixels.
    auto y = [&](double wy) { return Num(areaTop + (LevelRules::SafeTop - wy) * Scale); };

    // The frame is inset 3 pixels on each side, which leaves a gap of 6 between neighbouring
    // cells.
    svg += "<g>\n<rect x=\"" + Num(left + 3) + "\" y=\"" + Num(top + 3) + "\" width=\"" +
           Num(CellWidth - 6) + "\" height=\"" + Num(CellHeight - 6) +
           "\" rx=\"8\" fill=\"#1b1f27\" stroke=\"" + (cell.hard ? "#ffb020" : "#2c323d") +
           "\" stroke-width=\"" + (cell.hard ? "3" : "1") + "\"/>\n";
    svg += "<text x=\"" + Num(left + Pad + 2) + "\" y=\"" + Num(top + Pad + 15) +
           "\" font-family=\"sans-serif\" font-size=\"18\" font-weight=\"bold\" "
           "fill=\"#f2f4f8\">" +
           std::to_string(cell.number) + "</text>\n";
    if (cell.hard)
      svg += "<text x=\"" + Num(left + CellWidth - Pad - 2) + "\" y=\"" + Num(top + Pad + 15) +
             "\" text-anchor=\"end\" font-family=\"sans-serif\" font-size=\"14\" "
             "font-weight=\"bold\" fill=\"#ffb020\">HARD</text>\n";
    // This branch closes the group itself, because the continue skips the closing tag at the end
    // of the loop.
    if (!cell.drawing) {
      svg += "<text x=\"" + Num(left + CellWidth / 2) + "\" y=\"" + Num(top + CellHeight / 2) +
             "\" text-anchor=\"middle\" font-family=\"sans-serif\" font-size=\"14\" "
             "fill=\"#ff6060\">" +
             cell.note + "</text>\n</g>\n";
      continue;
    }
    const LevelDrawing& d = *cell.drawing;
    for (const engine::Spline& spline : d.splines) {
      svg +=
          "<polyline fill=\"none\" stroke=\"#e6e9ef\" stroke-width=\"2.5\" "
          "stroke-linecap=\"round\" stroke-linejoin=\"round\" points=\"";
      // The checks sample far finer than a picture needs; every tenth point is plenty.
      const std::vector<LevelDrawing::Point> points = LevelRules::Sample(spline);
      for (size_t k = 0; k < points.size(); k += 10)
        svg += x(points[k].x) + "," + y(points[k].y) + " ";
      // Adds the true end of the line when the step of ten misses it: 25 points give 0, 10 and 20,
      // then 24 here, while 21 points already end on 20.
      if ((points.size() - 1) % 10 != 0) svg += x(points.back().x) + "," + y(points.back().y);
      svg += "\"/>\n";
    }
    // Junctions come after the lines so that their dots stay visible on top.
    for (const auto& j : d.junctions)
      svg += "<circle cx=\"" + x(j.x) + "\" cy=\"" + y(j.y) + "\" r=\"3.5\" fill=\"#9aa4b5\"/>\n";
    // A ring marks the junction where the solution's first step starts. It is wider than the dot
    // and unfilled, so both can be seen.
    if (!d.solution.empty()) {
      const auto& start = d.junctions[static_cast<size_t>(d.StepStart(d.solution.front()))];
      svg += "<circle cx=\"" + x(start.x) + "\" cy=\"" + y(start.y) +
             "\" r=\"7\" fill=\"none\" stroke=\"#3ddc84\" stroke-width=\"3\"/>\n";
    }
    svg += "</g>\n";
  }
  svg += "</svg>\n";
  return svg;
}

}  // namespace content
