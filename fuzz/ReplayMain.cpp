// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a fuzz target once on each input file given, or on each file in a
// directory given, without libFuzzer: the committed corpus replays as an
// ordinary test in every build, and a crash input can be run under a
// debugger.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

#include "FuzzTarget.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  std::vector<fs::path> inputs;
  for (int i = 1; i < argc; ++i) {
    const fs::path arg(argv[i]);
    if (fs::is_directory(arg)) {
      for (const fs::directory_entry& entry : fs::directory_iterator(arg)) {
        if (entry.is_regular_file()) {
          inputs.push_back(entry.path());
        }
      }
    } else if (fs::is_regular_file(arg)) {
      inputs.push_back(arg);
    } else {
      std::cerr << "replay: no such file or directory: " << arg.string() << "\n";
      return 2;
    }
  }
  // A wrong path must not pass as a replay of nothing.
  if (inputs.empty()) {
    std::cerr << "replay: no inputs given\n";
    return 2;
  }
  std::sort(inputs.begin(), inputs.end());
  for (const fs::path& input : inputs) {
    std::cerr << "replay: " << input.string() << "\n";
    std::ifstream in(input, std::ios::binary);
    if (!in) {
      std::cerr << "replay: cannot open " << input.string() << "\n";
      return 2;
    }
    const std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::uint8_t> bytes(chars.begin(), chars.end());
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
  }
  std::cerr << "replay: " << inputs.size() << " inputs passed\n";
  return 0;
}
