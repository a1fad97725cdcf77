// SPDX-License-Identifier: GPL-3.0-or-later
// Sets each figure against its floor. Wraps the reporter chosen with
// --benchmark_format, passes every run on, and adds "ratio", "target" and
// "met" to the median row of each figure whose floor has already been
// reported; at the end it prints a table of all of them.
#pragma once

#include <benchmark/benchmark.h>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace varnok::bench {

class SummaryReporter final : public benchmark::BenchmarkReporter {
 public:
  explicit SummaryReporter(benchmark::BenchmarkReporter& inner) : m_inner(inner) {}

  bool ReportContext(const Context& context) override;
  void ReportRuns(const std::vector<Run>& report) override;
  void Finalize() override;

  // One line per figure whose median and floor median were both reported.
  // Returns false if any of them missed its target.
  bool PrintTable(std::ostream& out) const;

  // True if any benchmark stopped with an error.
  [[nodiscard]] bool failed() const { return m_failed; }

 private:
  struct Median {
    double value = 0;  // seconds, or KiB for memory
    std::string shown;
  };
  struct Comparison {
    const char* name;
    const char* floor;  // the floor's benchmark, or the counter holding it
    double target;
    bool memory;
  };
  static const std::vector<Comparison>& Comparisons();

  benchmark::BenchmarkReporter& m_inner;
  std::map<std::string, Median> m_medians;
  bool m_failed = false;
};

}  // namespace varnok::bench
