// SPDX-License-Identifier: GPL-3.0-or-later
// One run of varnok-cli: the command line parsed, its command run, and
// whatever escapes or cannot be printed reported instead of thrown.
#include "cli/Cli.h"

#include <exception>
#include <memory>
#include <optional>
#include <ostream>

#include "cli/CliArguments.h"
#include "cli/CliCommands.h"
#include "savefile/FolderAccess.h"

namespace varnok::cli {

namespace {

int Run(const std::vector<std::string>& args, const Text& text, FileAccess& files, const CliStreams& streams,
        bool& resultIsOutput) {
  Request request;
  if (const std::optional<int> ended = ParseCommandLine(args, text, streams, request)) {
    return *ended;
  }
  const std::unique_ptr<FolderAccess> folders = MakePlatformFolderAccess();
  Commands run(text, files, *folders, streams);
  switch (request.command) {
    case Command::Show:
      return run.Show(request);
    case Command::Export:
      request.json = true;
      return run.Show(request);
    case Command::Diff:
      return run.Diff(request);
    case Command::Backups:
      return run.Backups(request);
    case Command::Restore:
    case Command::Import:
    case Command::Set:
    case Command::Move:
      break;
  }
  // A writing command's status tells what became of the file, whatever
  // became of its output.
  resultIsOutput = request.dryRun;
  if (request.command == Command::Import) {
    return run.Import(request);
  }
  if (request.command == Command::Restore) {
    return run.Restore(request);
  }
  return request.command == Command::Move ? run.Move(request) : run.Set(request);
}

}  // namespace

int RunCli(const std::vector<std::string>& args, Language environment, FileAccess& files, const CliStreams& streams) {
  const Text text(AsksForEnglish(args) ? Language::English : environment);
  bool resultIsOutput = true;
  int status = kExitUsage;
  try {
    status = Run(args, text, files, streams, resultIsOutput);
  } catch (const std::exception& error) {
    streams.err << UnexpectedErrorMessage(text, error.what()) << '\n';
  } catch (...) {
    streams.err << UnexpectedErrorMessage(text, {}) << '\n';
  }
  // A full disk, a closed pipe: the output is lost, and the user is told.
  // Where the output was the result, the command did not do its work.
  streams.out.flush();
  if (!streams.out) {
    streams.err << StandardOutputFailed(text) << '\n';
    if (resultIsOutput && status == kExitOk) {
      status = kExitRefused;
    }
  }
  return status;
}

}  // namespace varnok::cli
