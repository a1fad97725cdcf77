// SPDX-License-Identifier: GPL-3.0-or-later
// A figure and its floor measured in turn, round after round, so that a
// change in the machine's load or in the disk's state while the benchmark
// runs touches both alike. Rounds are grouped into batches; each repetition
// of a benchmark reports the mean round of one batch, and the medians are
// taken over the batches.
#pragma once

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace varnok::bench {

class PairedBatches {
 public:
  // Runs one round and returns the seconds it took, or sets `error`.
  using Round = std::function<double(std::string& error)>;

  struct Batch {
    double program = 0;  // mean seconds per round
    double floor = 0;
    std::string error;  // empty when every round succeeded

    [[nodiscard]] bool ok() const { return error.empty(); }
  };

  PairedBatches(Round program, Round floor, int roundsPerBatch)
      : m_program(std::move(program)), m_floor(std::move(floor)), m_rounds(roundsPerBatch) {}

  [[nodiscard]] int rounds() const { return m_rounds; }

  // The batch `index`, made when first asked for. A first batch is made and
  // thrown away: it pays for caches, the font and style set-up and the like.
  const Batch& At(std::size_t index) {
    if (!m_warm) {
      static_cast<void>(Make());
      m_warm = true;
    }
    while (m_batches.size() <= index) {
      m_batches.push_back(Make());
    }
    return m_batches[index];
  }

 private:
  [[nodiscard]] Batch Make() const {
    Batch batch;
    for (int i = 0; i < m_rounds && batch.ok(); ++i) {
      // Alternate which goes first, so neither always follows the other.
      if (i % 2 == 0) {
        batch.program += m_program(batch.error);
        batch.floor += batch.ok() ? m_floor(batch.error) : 0;
      } else {
        batch.floor += m_floor(batch.error);
        batch.program += batch.ok() ? m_program(batch.error) : 0;
      }
    }
    batch.program /= m_rounds;
    batch.floor /= m_rounds;
    return batch;
  }

  Round m_program;
  Round m_floor;
  int m_rounds;
  std::vector<Batch> m_batches;
  bool m_warm = false;
};

// Seconds between two points of std::chrono::steady_clock.
inline double SecondsBetween(std::chrono::steady_clock::time_point start, std::chrono::steady_clock::time_point end) {
  return std::chrono::duration<double>(end - start).count();
}

// Registers `floorName`, then `name`: one benchmark for each side of the same
// batches. Each repetition is one batch, timed by hand.
inline void RegisterPaired(const char* name, const char* floorName, PairedBatches& (*batches)(), int repetitions,
                           benchmark::TimeUnit unit) {
  const auto side = [batches](benchmark::State& st, bool floor, const std::shared_ptr<std::size_t>& next) {
    for (auto _ : st) {
      const PairedBatches::Batch& batch = batches().At((*next)++);
      if (!batch.ok()) {
        st.SkipWithError(batch.error.c_str());
        break;
      }
      st.SetIterationTime(floor ? batch.floor : batch.program);
    }
    st.counters["rounds"] = batches().rounds();
  };
  for (const bool floor : {true, false}) {
    benchmark::RegisterBenchmark(floor ? floorName : name, side, floor, std::make_shared<std::size_t>(0))
        ->UseManualTime()
        ->Unit(unit)
        ->Iterations(1)
        ->Repetitions(repetitions)
        ->ReportAggregatesOnly(true);
  }
}

}  // namespace varnok::bench
