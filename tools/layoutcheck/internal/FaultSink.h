#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "layoutcheck/LayoutCheck.h"
#include "layoutcheck/internal/LayoutRecord.h"

namespace layoutcheck {

// The faults of one record as the rules find them, each element named the same way in all.
class FaultSink {
 public:
  FaultSink(const LayoutRecord& record, LayoutCase where);

  // An element's name: its object name when no other element has it, else the shortest end of
  // its path that no other element's path ends with (many objects are "Label" or "Title").
  const std::string& Name(std::size_t element) const { return names_[element]; }

  void Add(std::size_t element, const char* rule, std::string detail);
  void AddNamed(std::string element, const char* rule, std::string detail);

  std::vector<LayoutFault> Take() { return std::move(faults_); }

 private:
  LayoutCase where_;
  std::vector<std::string> names_;
  std::vector<LayoutFault> faults_;
};

// A length in dp for a message: one decimal at most ("40", "40.5").
std::string Dp(double value);
// A contrast ratio for a message, "4.49:1": cut down to two decimals, not rounded, so that a
// ratio just short of its bound never reads as the bound.
std::string RatioText(double ratio);
// "[x, y, w, h]"
std::string RectText(const LayoutRect& rect);
// The edges where `inner` leaves `outer` by more than the tolerance, "right 3 dp, bottom 1 dp";
// empty when it stays inside.
std::string Overhang(const LayoutRect& inner, const LayoutRect& outer);

}  // namespace layoutcheck
