#include "contactsheet/internal/SheetPicture.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "frontends/cli/Excerpt.h"

namespace contactsheet {
namespace {

struct SurfaceRelease {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextRelease {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
struct PatternRelease {
  void operator()(cairo_pattern_t* pattern) const { cairo_pattern_destroy(pattern); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceRelease>;

// cairo's image surfaces are limited to this many pixels a side.
constexpr int MaxSide = 32767;

struct Picture {
  Surface image;
  std::string label;
  int height = 0;  // on the sheet
};

std::string Quoted(const std::string& path) {
  return "'" + commandline::Excerpt(path) + "'";
}

// cairo reports a missing or broken file as an error surface, never a null one.
bool Load(const SheetInput& input, int width, std::vector<Picture>& pictures,
          std::string& problem) {
  Surface image(cairo_image_surface_create_from_png(input.path.c_str()));
  const cairo_status_t status = cairo_surface_status(image.get());
  if (status != CAIRO_STATUS_SUCCESS) {
    problem =
        "cannot read the picture " + Quoted(input.path) + ": " + cairo_status_to_string(status);
    return false;
  }
  const int w = cairo_image_surface_get_width(image.get());
  const int h = cairo_image_surface_get_height(image.get());
  const int height = std::max(1, static_cast<int>(std::lround(static_cast<double>(width) * h / w)));
  pictures.push_back({std::move(image), input.label, height});
  return true;
}

// The tallest picture of each row.
std::vector<int> RowHeights(const std::vector<Picture>& pictures, int columns) {
  std::vector<int> rows((pictures.size() + columns - 1) / columns, 0);
  for (std::size_t i = 0; i < pictures.size(); ++i)
    rows[i / columns] = std::max(rows[i / columns], pictures[i].height);
  return rows;
}

// The picture scaled into its cell through a pattern; the padded edge keeps the thumbnail's
// border pixels from fading into the sheet. GOOD filters with a box when scaling down.
void DrawPicture(cairo_t* cr, const Picture& picture, double x, double y, int width) {
  cairo_surface_t* image = picture.image.get();
  const double sx = static_cast<double>(cairo_image_surface_get_width(image)) / width;
  const double sy = static_cast<double>(cairo_image_surface_get_height(image)) / picture.height;
  std::unique_ptr<cairo_pattern_t, PatternRelease> pattern(cairo_pattern_create_for_surface(image));
  cairo_matrix_t matrix;
  cairo_matrix_init_scale(&matrix, sx, sy);
  cairo_matrix_translate(&matrix, -x, -y);
  cairo_pattern_set_matrix(pattern.get(), &matrix);
  cairo_pattern_set_filter(pattern.get(), CAIRO_FILTER_GOOD);
  cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_PAD);
  // A thin frame, so that a screen as pale as the sheet still shows its edge.
  cairo_set_source_rgb(cr, 0.55, 0.55, 0.55);
  cairo_rectangle(cr, x - 1, y - 1, width + 2, picture.height + 2);
  cairo_fill(cr);
  cairo_set_source(cr, pattern.get());
  cairo_rectangle(cr, x, y, width, picture.height);
  cairo_fill(cr);
}

// The label, centred in the band; a label wider than the picture loses its end to "…".
void DrawLabel(cairo_t* cr, std::string label, double x, double top, int width) {
  cairo_text_extents_t text;
  cairo_text_extents(cr, label.c_str(), &text);
  if (text.x_advance > width) {
    while (!label.empty() && text.x_advance > width) {
      // Drop one whole UTF-8 character.
      while (!label.empty() && (static_cast<unsigned char>(label.back()) & 0xC0) == 0x80)
        label.pop_back();
      if (!label.empty()) label.pop_back();
      cairo_text_extents(cr, (label + "…").c_str(), &text);
    }
    label += "…";
  }
  cairo_font_extents_t font;
  cairo_font_extents(cr, &font);
  const double baseline = top + (LabelBand - font.ascent - font.descent) / 2 + font.ascent;
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
  cairo_move_to(cr, x + (width - text.x_advance) / 2, baseline);
  cairo_show_text(cr, label.c_str());
}

void Compose(cairo_t* cr, const std::vector<Picture>& pictures, const std::vector<int>& rows,
             int columns, int width) {
  cairo_set_source_rgb(cr, 0.92, 0.92, 0.92);
  cairo_paint(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, LabelSize);
  double top = SheetGap;
  for (std::size_t row = 0; row < rows.size(); ++row) {
    for (std::size_t i = row * columns; i < std::min(pictures.size(), (row + 1) * columns); ++i) {
      const double x = SheetGap + static_cast<double>(i % columns) * (width + SheetGap);
      DrawPicture(cr, pictures[i], x, top, width);
      DrawLabel(cr, pictures[i].label, x, top + rows[row], width);
    }
    top += rows[row] + LabelBand + SheetGap;
  }
}

}  // namespace

bool WriteSheet(const SheetOptions& options, std::string& problem) {
  std::vector<Picture> pictures;
  for (const SheetInput& input : options.inputs)
    if (!Load(input, options.width, pictures, problem)) return false;
  // Fewer pictures than columns make a narrower sheet, not empty cells.
  const int columns = static_cast<int>(std::min<std::size_t>(options.columns, pictures.size()));
  const std::vector<int> rows = RowHeights(pictures, columns);
  long long height = SheetGap;
  for (int row : rows) height += row + LabelBand + SheetGap;
  const long long width = static_cast<long long>(columns) * (options.width + SheetGap) + SheetGap;
  if (width > MaxSide || height > MaxSide) {
    problem = "the sheet would be " + std::to_string(width) + " x " + std::to_string(height) +
              " pixels, more than " + std::to_string(MaxSide) + " a side";
    return false;
  }
  Surface sheet(cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(width),
                                           static_cast<int>(height)));
  {
    std::unique_ptr<cairo_t, ContextRelease> cr(cairo_create(sheet.get()));
    Compose(cr.get(), pictures, rows, columns, options.width);
  }
  // Written beside the sheet and renamed over it, so that a failed write leaves any earlier
  // sheet as it was and no half-written one.
  const std::string partial = options.output + ".partial";
  const cairo_status_t status = cairo_surface_write_to_png(sheet.get(), partial.c_str());
  std::error_code error;
  if (status == CAIRO_STATUS_SUCCESS) std::filesystem::rename(partial, options.output, error);
  if (status != CAIRO_STATUS_SUCCESS || error) {
    std::error_code ignored;
    std::filesystem::remove(partial, ignored);
    problem = "cannot write the sheet " + Quoted(options.output) + ": " +
              (error ? error.message() : cairo_status_to_string(status));
    return false;
  }
  return true;
}

}  // namespace contactsheet
