// SPDX-License-Identifier: GPL-3.0-or-later
// A folder access that wraps the real one and makes chosen steps of a
// backup fail, so that a save can be shown to stay untouched when its
// backup cannot be made.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "FaultyFileAccess.h"
#include "savefile/FolderAccess.h"

namespace varnok::test {

struct FolderFaults {
  std::optional<IoErrorKind> failMakeFolders;
  std::optional<IoErrorKind> failCreate;
  // The new file's writes, flushes and reads meet these (a full disk, a
  // read-back that differs).
  Faults fileFaults;
  std::optional<IoErrorKind> failRename;
  // Runs once a rename has put a backup in place: the moment between the
  // backup and the save's first write.
  std::function<void(const std::string& backup)> afterRename;
};

class FaultyFolderAccess final : public FolderAccess {
 public:
  explicit FaultyFolderAccess(FolderFaults faults) : m_real(MakePlatformFolderAccess()), m_faults(std::move(faults)) {}

  IoStatus MakeFolders(const std::string& path) override {
    if (m_faults.failMakeFolders) {
      return {*m_faults.failMakeFolders, "injected mkdir failure"};
    }
    return m_real->MakeFolders(path);
  }

  IoStatus CreateNew(const std::string& path, std::unique_ptr<OpenFile>& file) override {
    if (m_faults.failCreate) {
      return {*m_faults.failCreate, "injected create failure"};
    }
    std::unique_ptr<OpenFile> real;
    IoStatus status = m_real->CreateNew(path, real);
    if (status.ok()) {
      file = std::make_unique<FaultyFile>(std::move(real), m_faults.fileFaults, m_log);
    }
    return status;
  }

  IoStatus RenameNew(const std::string& from, const std::string& to) override {
    if (m_faults.failRename) {
      return {*m_faults.failRename, "injected rename failure"};
    }
    IoStatus status = m_real->RenameNew(from, to);
    if (status.ok() && m_faults.afterRename) {
      m_faults.afterRename(to);
    }
    return status;
  }

  IoStatus List(const std::string& folder, std::vector<std::string>& names) override {
    return m_real->List(folder, names);
  }

  IoStatus Remove(const std::string& path) override {
    removed.push_back(path);
    return m_real->Remove(path);
  }

  IoStatus FullPath(const std::string& path, std::string& full) override { return m_real->FullPath(path, full); }

  IoStatus OpenToRead(const std::string& path, std::unique_ptr<OpenFile>& file) override {
    return m_real->OpenToRead(path, file);
  }

  std::vector<std::string> removed;

 private:
  std::unique_ptr<FolderAccess> m_real;
  FolderFaults m_faults;
  FaultLog m_log;
};

}  // namespace varnok::test
