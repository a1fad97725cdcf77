// SPDX-License-Identifier: GPL-3.0-or-later
#include "Summary.h"

#include <cstdio>
#include <iomanip>
#include <sstream>

namespace varnok::bench {

namespace {

// Small values keep three decimals and the rest one, so 2.5 ms reads "2.500 ms" and 12.34 ms reads
// "12.3 ms".
std::string Format(double value, const char* unit) {
  std::ostringstream text;
  text << std::fixed << std::setprecision(value < 10 ? 3 : 1) << value << ' ' << unit;
  return text.str();
}

// One millisecond is the switch point: 0.0025 s gives "2.500 ms", 0.00025 s gives "250.0 us".
std::string FormatSeconds(double seconds) {
  if (seconds >= 1e-3) {
    return Format(seconds * 1e3, "ms");
  }
  return Format(seconds * 1e6, "us");
}

}  // namespace

// Names must equal the benchmarks' function names exactly, or the row is silently skipped. For a
// memory row the floor is a counter name, which also serves as its key in m_medians.
const std::vector<SummaryReporter::Comparison>& SummaryReporter::Comparisons() {
  static const std::vector<Comparison> comparisons = {
      {"BM_EditorOpen", "BM_EditorOpenFloor", 1.5, false},
      {"BM_LoadApplySave", "BM_RawRegionIO", 2.0, false},
      {"BM_StartToChooser", "BM_StartToChooserFloor", 1.2, false},
      {"BM_PeakMemory", "floor_kib", 1.2, true},
  };
  return comparisons;
}

bool SummaryReporter::ReportContext(const Context& context) { return m_inner.ReportContext(context); }

// Works on a copy, because the runs arrive const and the median rows gain counters before the
// inner reporter sees them.
void SummaryReporter::ReportRuns(const std::vector<Run>& report) {
  std::vector<Run> runs = report;
  for (Run& run : runs) {
    // Noted before the filter below, so an error in any run counts, not just one in a median row.
    m_failed = m_failed || run.error_occurred;
    if (run.error_occurred || run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") {
      continue;
    }
    const std::string& name = run.run_name.function_name;
    // The adjusted time is in the run's own unit; dividing by the multiplier gives seconds, e.g.
    // 2500 us / 1e6 = 0.0025.
    const double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    // Stored for every median, floors included, since a later figure looks its floor up here.
    m_medians[name] = {seconds, FormatSeconds(seconds)};
    for (const Comparison& comparison : Comparisons()) {
      if (name != comparison.name) {
        continue;
      }
      double ratio = 0;
      if (comparison.memory) {
        const auto program = run.counters.find("editor_kib");
        const auto floor = run.counters.find(comparison.floor);
        if (program == run.counters.end() || floor == run.counters.end() || floor->second.value <= 0) {
          continue;
        }
        // Replaces the seconds stored above with KiB; 51200 KiB is shown as "50.0 MiB".
        m_medians[name] = {program->second.value, Format(program->second.value / 1024, "MiB")};
        m_medians[comparison.floor] = {floor->second.value, Format(floor->second.value / 1024, "MiB")};
        ratio = program->second.value / floor->second.value;
      } else {
        // A floor not reported yet leaves this row without a ratio, but PrintTable can still
        // compare the two.
        const auto floor = m_medians.find(comparison.floor);
        if (floor == m_medians.end() || floor->second.value <= 0) {
          continue;
        }
        ratio = seconds / floor->second.value;
      }
      // The median of the pairs' memory ratios is replaced by the ratio of
      // the medians, so that the row and the table agree.
      run.counters["ratio"] = benchmark::Counter(ratio);
      run.counters["target"] = benchmark::Counter(comparison.target);
      run.counters["met"] = benchmark::Counter(ratio <= comparison.target ? 1 : 0);
    }
  }
  m_inner.ReportRuns(runs);
}

void SummaryReporter::Finalize() { m_inner.Finalize(); }

// Recomputes each ratio from the stored medians, so reporting order doesn't matter. Skipped
// figures don't count as missed: with no rows at all, nothing is printed and the result is true.
bool SummaryReporter::PrintTable(std::ostream& out) const {
  bool allMet = true;
  bool header = false;
  for (const Comparison& comparison : Comparisons()) {
    const auto program = m_medians.find(comparison.name);
    const auto floor = m_medians.find(comparison.floor);
    if (program == m_medians.end() || floor == m_medians.end() || floor->second.value <= 0) {
      continue;
    }
    if (!header) {
      out << '\n'
          << std::left << std::setw(20) << "figure" << std::right << std::setw(14) << "median" << std::setw(14)
          << "floor median" << std::setw(8) << "ratio" << std::setw(8) << "target"
          << "  result\n";
      header = true;
    }
    const double ratio = program->second.value / floor->second.value;
    // Judged on the unrounded ratio: 1.204 against 1.2 prints as "1.20" yet is MISSED.
    const bool met = ratio <= comparison.target;
    allMet = allMet && met;
    // Formatted in separate streams so that setw pads the whole text and the precision doesn't
    // stick to the caller's stream.
    std::ostringstream ratioText;
    ratioText << std::fixed << std::setprecision(2) << ratio;
    std::ostringstream targetText;
    targetText << "<= " << std::fixed << std::setprecision(1) << comparison.target;
    out << std::left << std::setw(20) << comparison.name << std::right << std::setw(14) << program->second.shown
        << std::setw(14) << floor->second.shown << std::setw(8) << ratioText.str() << std::setw(8) << targetText.str()
        << "  " << (met ? "met" : "MISSED") << '\n';
  }
  out.flush();
  return allMet;
}

}  // namespace varnok::bench
