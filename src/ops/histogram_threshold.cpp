// Each criterion scores every way to split the histogram into a dark and a light class, and the lowest threshold with
// the best score wins. Each alone has pages that it fails on; their mean is steadier than any of them.
//
// The block threshold asks thousands of times per page, so scores come from running sums, and nothing is allocated.
#include "ops/histogram_threshold.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace kcv {
namespace {

constexpr double kNoScore = -std::numeric_limits<double>::infinity();

// Sums over the pixels of a class. They are whole numbers below 2^53, and so exact.
struct Moments {
  double count = 0;
  double sum = 0;
  double sumOfSquares = 0;

  void Add(double level, double pixels) {
    count += pixels;
    sum += level * pixels;
    sumOfSquares += level * level * pixels;
  }
  Moments operator-(const Moments& part) const {
    return {count - part.count, sum - part.sum, sumOfSquares - part.sumOfSquares};
  }
  double Variance() const { return sumOfSquares / count - (sum / count) * (sum / count); }
  double SquaredDistanceTo(double level) const { return level * level * count - 2 * level * sum + sumOfSquares; }
};

// The splits of one histogram. The dark class of threshold t holds the levels up to and including t.
class Splits {
 public:
  explicit Splits(const Histogram& histogram) : histogram_(histogram) {
    while (darkest_ < kLevels - 1 && histogram[darkest_] == 0) ++darkest_;
    while (lightest_ > 0 && histogram[lightest_] == 0) --lightest_;
    for (int level = darkest_; level <= lightest_; ++level) all_.Add(level, histogram[level]);
  }

  int darkest() const { return darkest_; }
  int lightest() const { return lightest_; }

  std::optional<int> Best(ThresholdMethod criterion) const {
    switch (criterion) {
      case ThresholdMethod::kLeastVariance: return LeastVariance();
      case ThresholdMethod::kLeastError: return LeastError();
      case ThresholdMethod::kMostEntropy: return MostEntropy();
      case ThresholdMethod::kBalancedDistances: return BalancedDistances();
      default: return MeanOfAll();
    }
  }

 private:
  // The lowest threshold with the highest `score(threshold, dark, light)`; nothing when none gets a score.
  template <class Score>
  std::optional<int> Maximise(const Score& score) const {
    std::optional<int> best;
    double bestScore = kNoScore;
    Moments dark;
    for (int threshold = darkest_; threshold < lightest_; ++threshold) {
      dark.Add(threshold, histogram_[threshold]);
      const double candidate = score(threshold, dark, all_ - dark);
      if (candidate > bestScore) {
        best = threshold;
        bestScore = candidate;
      }
    }
    return best;
  }

  // For a score that depends on the classes alone: an unused level splits as the level before it did, and cannot win.
  template <class Score>
  std::optional<int> MaximiseOverClasses(const Score& score) const {
    return Maximise([&](int threshold, const Moments& dark, const Moments& light) {
      return histogram_[threshold] == 0 ? kNoScore : score(threshold, dark, light);
    });
  }

  std::optional<int> LeastVariance() const {
    return MaximiseOverClasses([](int, const Moments& dark, const Moments& light) {
      return -(dark.count * dark.Variance() + light.count * light.Variance());
    });
  }

  std::optional<int> LeastError() const {
    const auto fit = [](const Moments& part) { return part.count * std::log(part.count / std::sqrt(part.Variance())); };
    return MaximiseOverClasses([&](int, const Moments& dark, const Moments& light) {
      return dark.Variance() > 0 && light.Variance() > 0 ? fit(dark) + fit(light) : kNoScore;
    });
  }

  std::optional<int> BalancedDistances() const {
    return Maximise([](int threshold, const Moments& dark, const Moments& light) {
      const double below = dark.SquaredDistanceTo(threshold);
      const double above = light.SquaredDistanceTo(threshold);
      return -std::abs(below - above) / (below + above);
    });
  }

  // The entropy of a class of n pixels is ln n - sum(h ln h) / n, which running sums give at once. That form rounds
  // differently from the defining sum, so the definition decides among the splits that it cannot tell apart.
  std::optional<int> MostEntropy() const {
    constexpr double kRoundingAllowance = 1e-9;
    std::array<double, kLevels> terms{};
    for (int level = darkest_; level <= lightest_; ++level) {
      if (histogram_[level] > 1) terms[level] = histogram_[level] * std::log(histogram_[level]);
    }
    std::array<double, kLevels> termsAbove{};
    for (int level = lightest_; level > darkest_; --level) termsAbove[level - 1] = termsAbove[level] + terms[level];

    std::array<double, kLevels> estimates{};
    double termsBelow = 0;
    const std::optional<int> leader =
        MaximiseOverClasses([&](int threshold, const Moments& dark, const Moments& light) {
          termsBelow += terms[threshold];
          return estimates[threshold] =
                     std::log(dark.count * light.count) - termsBelow / dark.count - termsAbove[threshold] / light.count;
        });
    if (!leader) return std::nullopt;

    const auto isContender = [&](double estimate) { return estimate >= estimates[*leader] - kRoundingAllowance; };
    if (std::ranges::count_if(estimates, isContender) == 1) return leader;
    return MaximiseOverClasses([&](int threshold, const Moments& dark, const Moments& light) {
      if (!isContender(estimates[threshold])) return kNoScore;
      return Entropy(darkest_, threshold, dark.count) + Entropy(threshold + 1, lightest_, light.count);
    });
  }

  double Entropy(int firstLevel, int lastLevel, double count) const {
    double entropy = 0;
    for (int level = firstLevel; level <= lastLevel; ++level) {
      const double share = histogram_[level] / count;
      if (share > 0) entropy -= share * std::log(share);
    }
    return entropy;
  }

  std::optional<int> MeanOfAll() const {
    int sum = 0;
    int answers = 0;
    for (const std::optional<int> answer : {LeastVariance(), LeastError(), MostEntropy(), BalancedDistances()}) {
      if (!answer) continue;
      sum += *answer;
      ++answers;
    }
    if (answers == 0) return std::nullopt;
    return sum / answers;
  }

  const Histogram& histogram_;
  int darkest_ = 0;
  int lightest_ = kLevels - 1;
  Moments all_;
};

}  // namespace

int SelectHistogramThreshold(const Histogram& histogram, ThresholdMethod method) {
  const Splits splits(histogram);
  if (splits.darkest() == splits.lightest()) return std::max(splits.darkest() - 1, 0);
  const std::optional<int> best = splits.Best(method);
  return best && *best > splits.darkest() ? *best : (splits.darkest() + splits.lightest()) / 2;
}

int SelectHistogramThresholdMat(const cv::Mat& gray, ThresholdMethod method) {
  constexpr int kMidGray = 128;
  if (gray.empty() || gray.channels() != 1) return kMidGray;
  return SelectHistogramThreshold(CountLevels(gray), method);
}

}  // namespace kcv
