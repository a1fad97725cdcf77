// SPDX-License-Identifier: GPL-3.0-or-later
// What every benchmark shares: the temporary folder that holds the synthetic
// saves, and where the helper programs were built.
#pragma once

#include <filesystem>
#include <string>

namespace varnok::bench {

struct BenchContext {
  std::filesystem::path folder;      // temporary; removed when the run ends
  std::filesystem::path programs;    // the folder of varnok_bench and its helpers
  std::filesystem::path saveFolder;  // where the programs are started: one save, as a game's folder holds
  std::filesystem::path logs;        // the helper programs' standard error
  std::string editorSave;            // in saveFolder; opened by the editor benchmarks, never written
  std::string editedSave;            // loaded, changed and saved over and over
  std::string rawSave;               // the floor's file for the same region I/O
};

// Set once by main before any benchmark runs.
BenchContext& Context();

// The program keeps paths as UTF-8 strings; the file system calls here take
// the platform's own form (UTF-16 on Windows).
inline std::filesystem::path PathOf(const std::string& utf8) { return {std::u8string(utf8.begin(), utf8.end())}; }
inline std::string Utf8Of(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}

// The benchmarks; each registers a floor before the figure set against it,
// so that the summary knows the floor when the figure is reported.
void RegisterEditorBenchmarks();
void RegisterSaveBenchmarks();
void RegisterProcessBenchmarks();

}  // namespace varnok::bench
