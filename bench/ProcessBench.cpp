// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-process figures: the program's start up to the file chooser, and its
// peak memory with the editor open, each set against a minimal Qt Widgets
// program that shows one empty dialog. The two programs are run in turn,
// pair after pair, so that a change in the machine's load touches both
// alike; within a pair the order alternates.
#include <benchmark/benchmark.h>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "BenchContext.h"
#include "Children.h"

namespace varnok::bench {

namespace {

constexpr int kStartPairs = 20;
constexpr int kMemoryPairs = 7;

struct Pair {
  ChildRun program;
  ChildRun floor;

  [[nodiscard]] bool ok() const { return program.ok && floor.ok; }
  [[nodiscard]] std::string error() const { return !program.ok ? program.error : floor.error; }
};

// Pairs of runs, made as the benchmarks ask for them. A first pair is made
// and thrown away: it pays for reading the programs into the page cache.
class AlternatingRuns {
 public:
  AlternatingRuns(std::vector<std::string> program, std::vector<std::string> programKeys,
                  std::vector<std::string> floor, std::vector<std::string> floorKeys)
      : m_program(std::move(program)),
        m_programKeys(std::move(programKeys)),
        m_floor(std::move(floor)),
        m_floorKeys(std::move(floorKeys)) {}

  const Pair& At(std::size_t index) {
    if (!m_warm) {
      static_cast<void>(Make("warmup", 0));
      m_warm = true;
    }
    while (m_pairs.size() <= index) {
      m_pairs.push_back(Make(std::to_string(m_pairs.size()), m_pairs.size()));
    }
    return m_pairs[index];
  }

 private:
  [[nodiscard]] Pair Make(const std::string& label, std::size_t index) const {
    const BenchContext& context = Context();
    const auto log = [&](const char* who) { return context.logs / (std::string(who) + "-" + label + ".log"); };
    Pair pair;
    if (index % 2 == 0) {
      pair.program = RunChild(m_program, context.saveFolder, log("program"), m_programKeys);
      pair.floor = RunChild(m_floor, context.saveFolder, log("floor"), m_floorKeys);
    } else {
      pair.floor = RunChild(m_floor, context.saveFolder, log("floor"), m_floorKeys);
      pair.program = RunChild(m_program, context.saveFolder, log("program"), m_programKeys);
    }
    return pair;
  }

  std::vector<std::string> m_program;
  std::vector<std::string> m_programKeys;
  std::vector<std::string> m_floor;
  std::vector<std::string> m_floorKeys;
  std::vector<Pair> m_pairs;
  bool m_warm = false;
};

std::string Program(const std::string& name) {
#ifdef _WIN32
  return Utf8Of(Context().programs / (name + ".exe"));
#else
  return Utf8Of(Context().programs / name);
#endif
}

AlternatingRuns& StartRuns() {
  static AlternatingRuns runs({Program("varnok_start_probe")}, {"chooser_shown_ns"}, {Program("varnok_start_floor")},
                              {"floor_shown_ns"});
  return runs;
}

// Through the launcher, so that ru_maxrss is the child's own.
AlternatingRuns& MemoryRuns() {
  static AlternatingRuns runs(
      {Program("varnok_bench_spawn"), Program("varnok_start_probe"), "--editor", Context().editorSave},
      {"chooser_shown_ns", "editor_shown_ns", "maxrss_kib", "exit_status"},
      {Program("varnok_bench_spawn"), Program("varnok_start_floor")}, {"floor_shown_ns", "maxrss_kib", "exit_status"});
  return runs;
}

// One side of the alternating start runs: the program up to the chooser, or
// the floor up to its dialog.
template <typename Side>
void RecordStart(benchmark::State& st, std::size_t& next, Side side, const char* shownKey) {
  for (auto _ : st) {
    const Pair& pair = StartRuns().At(next++);
    if (!pair.ok()) {
      st.SkipWithError(pair.error().c_str());
      break;
    }
    const auto& run = pair.*side;
    st.SetIterationTime(run.MsUntil(shownKey) / 1e3);
    st.counters["exit_ms"] = run.MsUntilExit();
  }
}

void BM_StartToChooser(benchmark::State& st) {
  static std::size_t next = 0;
  RecordStart(st, next, &Pair::program, "chooser_shown_ns");
}

void BM_StartToChooserFloor(benchmark::State& st) {
  static std::size_t next = 0;
  RecordStart(st, next, &Pair::floor, "floor_shown_ns");
}

// The time is the program's start up to the editor's first paint; the
// counters are the peak resident sizes of both programs, in KiB.
void BM_PeakMemory(benchmark::State& st) {
  static std::size_t next = 0;
  // Google Benchmark's loop: the variable only counts the iterations.
  for (auto _ : st) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    const Pair& pair = MemoryRuns().At(next++);
    if (!pair.ok()) {
      st.SkipWithError(pair.error().c_str());
      break;
    }
    st.SetIterationTime(pair.program.MsUntil("editor_shown_ns") / 1e3);
    const auto editor = static_cast<double>(pair.program.values.at("maxrss_kib"));
    const auto floor = static_cast<double>(pair.floor.values.at("maxrss_kib"));
    st.counters["editor_kib"] = editor;
    st.counters["floor_kib"] = floor;
    st.counters["ratio"] = editor / floor;
  }
}

}  // namespace

void RegisterProcessBenchmarks() {
  for (auto [name, function] : {std::pair{"BM_StartToChooserFloor", &BM_StartToChooserFloor},
                                std::pair{"BM_StartToChooser", &BM_StartToChooser}}) {
    benchmark::RegisterBenchmark(name, function)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(kStartPairs)
        ->ReportAggregatesOnly(true);
  }
  benchmark::RegisterBenchmark("BM_PeakMemory", &BM_PeakMemory)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond)
      ->Iterations(1)
      ->Repetitions(kMemoryPairs)
      ->ReportAggregatesOnly(true);
}

}  // namespace varnok::bench
