// SPDX-License-Identifier: GPL-3.0-or-later
// What the varnok-cli tests share: a command line as one line of text, for
// the trace of a failing case, and a file access that lets another program
// save between our read and our write.
#pragma once

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cli/Cli.h"
#include "savefile/FileAccess.h"

namespace varnok::test {

inline std::string Joined(const std::vector<std::string>& args) {
  std::string line;
  for (const std::string& arg : args) {
    line += (line.empty() ? "" : " ") + arg;
  }
  return line;
}

// The other program saves between our read and our write: on the second
// open, which is the write's.
class SavedMeanwhile final : public FileAccess {
 public:
  explicit SavedMeanwhile(std::function<void()> save) : m_real(MakePlatformFileAccess()), m_save(std::move(save)) {}
  IoStatus Open(const std::string& path, OpenMode mode, std::unique_ptr<OpenFile>& file) override {
    if (++m_opens == 2) {
      m_save();
    }
    return m_real->Open(path, mode, file);
  }

 private:
  std::unique_ptr<FileAccess> m_real;
  std::function<void()> m_save;
  int m_opens = 0;
};

// One run of a command, with what it printed on each stream.
struct Ran {
  int status = -1;
  std::string out;
  std::string err;
};

inline Ran RunWith(FileAccess& files, const std::vector<std::string>& args, const std::string& in = {},
                   cli::Language language = cli::Language::Japanese) {
  std::ostringstream out;
  std::ostringstream err;
  std::istringstream input(in);
  Ran ran;
  ran.status = cli::RunCli(args, language, files, {out, err, input});
  ran.out = out.str();
  ran.err = err.str();
  return ran;
}

}  // namespace varnok::test
