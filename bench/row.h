// The rows of the benchmark. Each family's file lists its own:
//
//   const Rows kRows{{"kcvOptimalThreshold", 0.5, OnImage(StandardPage, kcvOptimalThreshold)}};
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>

#include "support/image.h"
#include "support/page.h"

namespace kcv::bench {

// One timed call.
struct Trial {
  std::size_t inputBytes;      // Of the decoded input, as the measure of memory.
  std::function<bool()> call;  // False when it failed, since failing is usually fast.
};

struct Row {
  std::string name;
  double target;                   // In units; kNoTarget for a row that is only reported.
  std::function<Trial()> prepare;  // Runs before each trial, untimed.
};

inline constexpr double kNoTarget = 0;

struct Rows {
  Rows(std::initializer_list<Row> rows);
};

// Times `call(KImage*)` on a fresh copy of `scene()`, which is drawn once. It returns a new handle, or success.
template <class Scene, class Call>
std::function<Trial()> OnImage(Scene scene, Call call) {
  return [scene, call, pixels = cv::Mat()]() mutable {
    if (pixels.empty()) pixels = scene();
    const auto image = std::make_shared<test::Image>(pixels);
    return Trial{pixels.total() * pixels.elemSize(), [image, call]() -> bool {
                   if constexpr (std::is_same_v<decltype(call(*image)), KImage*>) {
                     return test::Image(call(*image)) != nullptr;
                   } else {
                     return call(*image);
                   }
                 }};
  };
}

}  // namespace kcv::bench
