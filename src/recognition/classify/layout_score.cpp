// From each observed line, the stretches that template lines cover are subtracted; a line with a tenth or less left
// over is matched. The longest lines go first, and the walk ends once about as many lines are unmatched as the
// template has, because what follows is print rather than ruling.
//
// The code is written for vertical lines. Horizontal ones are transposed first.
#include "recognition/classify/layout_score.h"

#include <algorithm>
#include <cmath>

namespace kcv {
namespace {

// How much of `seen` the template's line accounts for.
float CoveredLength(const LayoutLine& seen, const LayoutLine& model, double tolerance) {
  const bool inLine = std::abs(seen.ltx - model.ltx) < tolerance || std::abs(seen.rlx - model.rlx) < tolerance;
  if (!inLine) return 0;
  if (model.lty > seen.lty - tolerance && model.rly < seen.rly + tolerance) return model.len;
  if (seen.lty >= model.lty && seen.rly > model.rly) return std::abs(model.rly - seen.lty);
  if (seen.lty < model.lty && seen.rly < model.rly) return std::abs(seen.rly - model.lty);
  return 0;
}

LayoutLine HalfTurned(const LayoutLine& line, cv::Size2f size) {
  return {size.width - line.rlx, size.height - line.rly, size.width - line.ltx, size.height - line.lty, line.len};
}

float TotalLength(const LayoutLines& lines) {
  float total = 0;
  for (const LayoutLine& line : lines) total += line.len;
  return total;
}

// The starting values keep the divisions finite, and are part of the scores that the limits are set for.
struct Tally {
  int matched = 0;
  int unmatched = 1;
  float uncoveredLength = -1;

  void Add(const LayoutLine& seen, const LayoutLines& model, int tolerance) {
    float uncovered = seen.len;
    for (const LayoutLine& line : model) uncovered -= CoveredLength(seen, line, tolerance);
    uncovered = std::max(uncovered, 0.0F);
    ++(uncovered <= seen.len / 10.0 + 1 ? matched : unmatched);
    uncoveredLength += uncovered;
  }
};

// For the lines of one direction, one way up.
struct Misfit {
  float count;     // From the share of lines that are not matched; 1 or more is no fit.
  float residual;  // From the lengths and the numbers of lines that are left over.
};

Misfit Fold(const Tally& tally, const LayoutLines& observed, const LayoutLines& model) {
  const double observedCount = std::ssize(observed) + 1.0;
  const double modelCount = std::ssize(model) + 1.0;
  const double countRatio = observedCount / modelCount;
  const double observedMissed = std::abs(1 - tally.matched / observedCount);
  const double modelMissed = std::abs(1 - tally.matched / modelCount);
  const double count =
      countRatio < 1 ? observedMissed + modelMissed / countRatio : observedMissed * countRatio + modelMissed;

  const double countDifference = std::abs(observedCount - modelCount);
  const double lengthDifference = std::abs((model.size() > 1 ? TotalLength(observed) : 0) - TotalLength(model));
  const double leftOver = tally.uncoveredLength / tally.unmatched + lengthDifference / (countDifference + 1);
  return {static_cast<float>(count), static_cast<float>(leftOver * count + countDifference)};
}

struct DirectionScore {
  Misfit asLying;
  Misfit upsideDown;
};

DirectionScore ScoreVertical(const LayoutLines& observed, cv::Size size, const LayoutLines& model, int tolerance) {
  Tally asLying;
  Tally upsideDown;
  for (const LayoutLine& line : observed) {
    if (asLying.unmatched >= std::ssize(model)) break;
    asLying.Add(line, model, tolerance);
    upsideDown.Add(HalfTurned(line, size), model, tolerance);
  }
  return {Fold(asLying, observed, model), Fold(upsideDown, observed, model)};
}

float Combine(Misfit vertical, Misfit horizontal) {
  if (vertical.count >= 1 || horizontal.count >= 1) return kNoFit;
  return (vertical.residual * vertical.count + horizontal.residual * horizontal.count) / 2;
}

}  // namespace

LayoutScore ScoreLayoutLines(const Ruling& observed, cv::Size size, const Ruling& model, int tolerance) {
  const DirectionScore vertical = ScoreVertical(observed.vertical, size, model.vertical, tolerance);
  const DirectionScore horizontal = ScoreVertical(Transposed(observed.horizontal), {size.height, size.width},
                                                  Transposed(model.horizontal), tolerance);
  return {Combine(vertical.asLying, horizontal.asLying), Combine(vertical.upsideDown, horizontal.upsideDown)};
}

}  // namespace kcv
