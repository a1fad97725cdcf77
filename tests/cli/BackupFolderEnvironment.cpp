// SPDX-License-Identifier: GPL-3.0-or-later
// Every writing command keeps a backup in the user's data folder: for these
// tests, and the programs they start, that folder is a temporary one of
// this run, so that no test ever writes into the real home.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "TestFiles.h"

namespace varnok::test {
namespace {

class BackupFolderEnvironment final : public ::testing::Environment {
 public:
  void SetUp() override {
    m_data = std::make_unique<TempDir>();
#ifdef _WIN32
    _putenv_s("LOCALAPPDATA", m_data->path().string().c_str());
#else
    ::setenv("XDG_DATA_HOME", m_data->path().c_str(), 1);
#endif
  }
  void TearDown() override { m_data.reset(); }

 private:
  std::unique_ptr<TempDir> m_data;
};

// NOLINTNEXTLINE(cppcoreguidelines-owning-memory): GoogleTest owns and deletes it
::testing::Environment* const kBackupFolder = ::testing::AddGlobalTestEnvironment(new BackupFolderEnvironment);

}  // namespace
}  // namespace varnok::test
