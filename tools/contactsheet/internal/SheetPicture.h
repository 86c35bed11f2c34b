#pragma once

#include <string>

#include "contactsheet/internal/SheetOptions.h"

namespace contactsheet {

// The sheet's spacing, in pixels: around and between the pictures, and the band under each one
// that holds its label.
inline constexpr int SheetGap = 16;
inline constexpr int LabelBand = 28;
inline constexpr double LabelSize = 16;

// Reads every input picture, lays them out `options.columns` to a row, each `options.width` wide
// (its height in its own proportion; a row as tall as its tallest), and writes the sheet to
// `options.output` as an opaque 8-bit RGB PNG. Nothing is written unless every picture reads.
// On failure: false and one line in `problem` that names the file and what went wrong.
bool WriteSheet(const SheetOptions& options, std::string& problem);

}  // namespace contactsheet
