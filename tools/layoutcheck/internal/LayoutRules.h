#pragma once

#include "layoutcheck/internal/FaultSink.h"
#include "layoutcheck/internal/LayoutRecord.h"

namespace layoutcheck {

// Geometric rules forgive this much: the layout rounds to whole pixels, and a pixel is up to
// half a dp on the densities the game runs at.
inline constexpr double ToleranceDp = 0.5;

inline constexpr double MinTargetDp = 48;    // a finger's touch target
inline constexpr double MinSpacingDp = 8;    // between two touch targets
inline constexpr double TextContrast = 4.5;  // WCAG AA, normal text
inline constexpr double LargeTextContrast = 3;
inline constexpr double LargeTextDp = 24;  // from this font size a text is large
inline constexpr double LineContrast = 3;  // the drawing's lines are graphics, not text

// The panel whose box shows the finished drawing: nothing may cover the drawing while it shows.
inline constexpr const char* LevelCompletePanel = "levelCompleteMenu";

// Each rule adds its faults in drawing order. Named as the faults name them.
void CheckTextClipped(const LayoutRecord& record, FaultSink& faults);     // text-clipped
void CheckOverlap(const LayoutRecord& record, FaultSink& faults);         // overlap
void CheckCovered(const LayoutRecord& record, FaultSink& faults);         // covered
void CheckTargetSize(const LayoutRecord& record, FaultSink& faults);      // target-size
void CheckSpacing(const LayoutRecord& record, FaultSink& faults);         // spacing
void CheckOffscreen(const LayoutRecord& record, FaultSink& faults);       // offscreen
void CheckContrast(const LayoutRecord& record, FaultSink& faults);        // contrast
void CheckLineContrast(const LayoutRecord& record, FaultSink& faults);    // line-contrast
void CheckDrawingCovered(const LayoutRecord& record, FaultSink& faults);  // drawing-covered

// Whether two boxes share more than the tolerance each way.
bool Overlapping(const LayoutRect& a, const LayoutRect& b);

}  // namespace layoutcheck
