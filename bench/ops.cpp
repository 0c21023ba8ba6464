#include <kcv/ops.h>

#include "row.h"

namespace kcv::bench {
namespace {

using namespace test;

const Rows kRows{
    {"kcvOptimalThreshold", 0.5, OnImage(StandardPage, kcvOptimalThreshold)},
    {"kcvAdaptiveThreshold", 1, OnImage(StandardPage, kcvAdaptiveThreshold)},
    {"kcvBernsenThreshold", 4, OnImage(StandardPage, kcvBernsenThreshold)},
};

}  // namespace
}  // namespace kcv::bench
