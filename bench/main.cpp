// Machines differ, so speed is a ratio measured in one run: one unit is the time that cv::imdecode takes for the
// standard page. Everything runs on one thread, and the best of several trials counts. Memory is the most that a call
// holds beyond its input, as a multiple of that input.
//
// Takes Google Benchmark's options, among them --benchmark_filter=REGEX and --benchmark_repetitions=N.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <malloc.h>
#include <optional>
#include <vector>

#include <benchmark/benchmark.h>
#include <opencv2/imgcodecs.hpp>

#include "row.h"

namespace kcv::bench {
namespace {

template <class Call>
double SecondsFor(const Call& call) {
  const auto start = std::chrono::steady_clock::now();
  call();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double SecondsForOneUnit() {
  const std::vector<std::uint8_t>& jpeg = test::StandardPageJpeg();
  return SecondsFor([&] { cv::imdecode(jpeg, cv::IMREAD_COLOR); });
}

double PeakResidentBytes() {
  std::ifstream status("/proc/self/status");
  for (std::string word; status >> word && word != "VmHWM:";) {
  }
  double kibibytes = 0;
  status >> kibibytes;
  return kibibytes * 1024;
}

// In a trial of its own, since giving freed memory back to the system first slows the call down.
double MemoryMultiple(const Row& row) {
  const Trial trial = row.prepare();
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";  // Makes the present use the peak.
  const double before = PeakResidentBytes();
  trial.call();
  return (PeakResidentBytes() - before) / trial.inputBytes;
}

// The unit is timed beside each trial, so that a busy spell of the machine slows both.
void RunTrial(benchmark::State& state, const Row& row, std::optional<double>& memory) {
  if (!memory) memory = MemoryMultiple(row);
  while (state.KeepRunning()) {
    const Trial trial = row.prepare();
    state.counters["unit"] = std::min(SecondsForOneUnit(), SecondsForOneUnit());
    bool succeeded = false;
    state.SetIterationTime(SecondsFor([&] { succeeded = trial.call(); }));
    state.counters["memory"] = *memory;
    state.counters["target"] = row.target;
    state.counters["failed"] = !succeeded;
  }
}

// Prints a Markdown table.
class TableReporter : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context& /*context*/) override {
    std::printf("The standard page is a JPEG of %.1f MB.\n\n", test::StandardPageJpeg().size() / 1e6);
    std::printf("| %-52s | %7s | %6s | %6s | %6s |\n", "call", "ms", "units", "target", "memory");
    std::printf("|%s|--------:|-------:|-------:|-------:|\n", std::string(54, '-').c_str());
    return true;
  }

  void ReportRuns(const std::vector<Run>& runs) override {
    if (runs.front().run_type != Run::RT_Iteration) return;
    const Run best = std::ranges::min(runs, {}, &Run::real_accumulated_time);
    const auto unitOf = [](const Run& run) { return run.counters.at("unit").value; };
    const double units = best.real_accumulated_time / unitOf(std::ranges::min(runs, {}, unitOf));
    const double target = best.counters.at("target");
    const bool failed = std::ranges::any_of(runs, [](const Run& run) { return run.counters.at("failed") != 0; });
    const char* remark = target != kNoTarget && units > target ? " over" : "";
    std::printf("| %-52s | %7.1f | %6.2f | %6s | %6.1f |%s\n", best.run_name.function_name.c_str(),
                best.real_accumulated_time * 1e3, units, target == kNoTarget ? "-" : cv::format("%g", target).c_str(),
                best.counters.at("memory").value, failed ? " FAILED" : remark);
    std::fflush(stdout);
    anyFailed_ |= failed;
  }

  bool anyFailed() const { return anyFailed_; }

 private:
  bool anyFailed_ = false;
};

}  // namespace

Rows::Rows(std::initializer_list<Row> rows) {
  for (const Row& row : rows) {
    const auto memory = std::make_shared<std::optional<double>>();
    const auto run = [row, memory](benchmark::State& state) { RunTrial(state, row, *memory); };
    benchmark::RegisterBenchmark(row.name.c_str(), run)->Iterations(1)->UseManualTime();
  }
}

}  // namespace kcv::bench

int main(int argc, char** argv) {
  std::string defaultTrials = "--benchmark_repetitions=7";
  std::vector<char*> arguments(argv, argv + argc);
  arguments.insert(arguments.begin() + 1, defaultTrials.data());
  int count = static_cast<int>(arguments.size());
  benchmark::Initialize(&count, arguments.data());
  if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 2;

  cv::setNumThreads(1);
  kcv::bench::TableReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  return reporter.anyFailed() ? 1 : 0;
}
