// SPDX-License-Identifier: GPL-3.0-or-later
// The file calls that backups need beside the save's own: make a folder,
// create a new file, rename it into place, list a folder, remove a file.
// As with FileAccess, the platforms use the system's own calls and tests
// put failing ones in their place.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "savefile/FileAccess.h"

namespace varnok {

class FolderAccess {
 public:
  FolderAccess() = default;
  FolderAccess(const FolderAccess&) = delete;
  FolderAccess& operator=(const FolderAccess&) = delete;
  FolderAccess(FolderAccess&&) = delete;
  FolderAccess& operator=(FolderAccess&&) = delete;
  virtual ~FolderAccess() = default;

  // Makes the folder and every missing folder above it. A file standing
  // where a folder should be gives NotRegularFile.
  virtual IoStatus MakeFolders(const std::string& path) = 0;
  // Creates a new, empty regular file for reading and writing; Exists when
  // the name is taken, by a file or anything else.
  virtual IoStatus CreateNew(const std::string& path, std::unique_ptr<OpenFile>& file) = 0;
  // Gives the file `from` the name `to`, never over another file: Exists
  // when `to` is taken. The folder's new entry is pushed to the device
  // where the system allows.
  virtual IoStatus RenameNew(const std::string& from, const std::string& to) = 0;
  // The names in a folder, without "." and "..", in no particular order.
  virtual IoStatus List(const std::string& folder, std::vector<std::string>& names) = 0;
  virtual IoStatus Remove(const std::string& path) = 0;
  // Opens an existing regular file for reading, as FileAccess does: the
  // backups are read through here, apart from the save's own access.
  virtual IoStatus OpenToRead(const std::string& path, std::unique_ptr<OpenFile>& file) = 0;
  // The full path of an existing folder, with links and "." or ".." taken
  // out, so that two ways of naming one folder give the same text.
  virtual IoStatus FullPath(const std::string& path, std::string& full) = 0;
};

// The folder access of the platform this program was built for; paths are
// UTF-8 on every platform.
std::unique_ptr<FolderAccess> MakePlatformFolderAccess();

// The value of an environment variable in UTF-8, or nothing when it is
// not set.
std::optional<std::string> EnvironmentValue(const char* name);

}  // namespace varnok
