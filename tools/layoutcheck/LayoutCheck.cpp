#include "layoutcheck/LayoutCheck.h"

#include <nlohmann/json.hpp>

#include "layoutcheck/internal/LayoutRules.h"

namespace layoutcheck {

std::string LayoutFault::Line() const {
  return screen + " " + size + " " + theme + ": " + element + ": " + rule + ": " + detail;
}

std::vector<LayoutFault> CheckLayout(const nlohmann::json& record, const LayoutCase& where) {
  std::string problem;
  const std::optional<LayoutRecord> read = ReadLayoutRecord(record, problem);
  if (!read) return {{where.screen, where.size, where.theme, "record", "record", problem}};
  FaultSink faults(*read, where);
  for (auto rule : {CheckTextClipped, CheckOverlap, CheckCovered, CheckTargetSize, CheckSpacing,
                    CheckOffscreen, CheckContrast, CheckLineContrast, CheckDrawingCovered})
    rule(*read, faults);
  return faults.Take();
}

}  // namespace layoutcheck
