// An ordinary call of each export.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "library/host.h"

namespace kcv::test {

// Where an export departs from the rules of kcv.h, as its own text says.
enum Trait : unsigned {
  kKeepsState = 1 << 0,
  kNeedsDisplay = 1 << 1,
  kNoFailureValue = 1 << 2,  // Its result does not tell "no image" from success.
  kChangesOnFailure = 1 << 3,
};

struct Export {
  std::string name;
  const cv::Mat& (*scene)();  // On which the ordinary call succeeds.
  unsigned traits;
  std::function<Outcome(Host&)> call;

  friend void PrintTo(const Export& row, std::ostream* out) { *out << row.name; }
};

std::vector<Export> EveryExport();

}  // namespace kcv::test
