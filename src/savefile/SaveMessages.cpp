// SPDX-License-Identifier: GPL-3.0-or-later
// The one catalogue of load and save failures, Japanese and English.
#include "savefile/SaveMessages.h"

#include <initializer_list>

namespace varnok {

namespace {

// Between sentences: Japanese runs them together, English puts a space.
std::string Joined(const Text& text, std::initializer_list<std::string> sentences) {
  // Stays empty until the first sentence with text arrives, so the result never begins with a
  // separator, and a list of nothing but empty sentences gives an empty string.
  std::string joined;
  for (const std::string& sentence : sentences) {
    // Callers pass optional parts without testing them first: a reason or folder that has nothing
    // to say arrives as an empty string. Without this skip, English would get a doubled space:
    // {"A.", "", "B."} must give "A. B.".
    if (sentence.empty()) {
      continue;
    }
    if (!joined.empty()) {
      joined += text("", " ");
    }
    joined += sentence;
  }
  return joined;
}

// What the user does once the file is as it should be again.
std::string TryAgain(const Text& text, FrontEnd frontEnd) {
  return frontEnd == FrontEnd::Window ? text("もう一度「ﾃﾞｰﾀ保存」を押してください。", "Press \"ﾃﾞｰﾀ保存\" again.")
                                      : text("もう一度実行してください。", "Run the command again.");
}

// What the user does once another program changed the file: the window
// must read it again first, while a new run of the command reads it anyway.
std::string ReadItAgain(const Text& text, FrontEnd frontEnd) {
  // For the command line this hands over to TryAgain, whose window wording is therefore never
  // reached from here.
  return frontEnd == FrontEnd::Window ? text("ファイルを開き直してください。", "Open the file again.")
                                      : TryAgain(text, frontEnd);
}

// Words for the stage at which a load or save stopped, going by the error alone. FailureReason
// puts some causes ahead of these words, so call this directly only where the stage itself must be
// named.
std::string Reason(const Text& text, FrontEnd frontEnd, SaveError error) {
  switch (error) {
    case SaveError::None:
      return {};
    case SaveError::NotFound:
      return text("ファイルが見つかりません。", "The file was not found.");
    case SaveError::NotRegularFile:
      return text("これはセーブデータのファイルではありません。", "This is not a save file.");
    case SaveError::AccessDenied:
      return text("このファイルを扱う権限がありません。", "You may not use this file.");
    case SaveError::Locked:
      return text("ファイルが他のプログラムで使用中です。", "Another program is using the file.");
    case SaveError::TooShort:
      return text("ファイルが短すぎます。バイオハザード２のセーブデータではありません。",
                  "The file is too short to be a BIOHAZARD 2 save.");
    case SaveError::ReadFailed:
      return text("ファイルの読込中にエラーが発生しました。", "Reading the file failed.");
    case SaveError::NotSameFile:
      return text("読み込んだ後でファイルが別のファイルに置き換えられました。",
                  "The file was replaced by another file after it was read.");
    // The one case that adds advice to the reason, and so the one that needs the front end. The
    // separator is added by hand here and has to match the one Joined uses.
    case SaveError::ChangedOnDisk:
      return text("読み込んだ後でファイルのアイテムが書き換えられています（ゲームか別のツールで保存されました）。",
                  "The file's items were changed after it was read (the game or another tool saved it).") +
             text("", " ") + ReadItAgain(text, frontEnd);
    case SaveError::BackupFailed:
      return text("バックアップを作れませんでした。", "The backup could not be made.");
    case SaveError::WriteFailed:
      return text("書込中にエラーが発生しました。", "Writing failed.");
    case SaveError::VerifyFailed:
      return text("書き込んだ内容を読み返せませんでした。", "What was written could not be read back.");
    case SaveError::ReadBackDiffers:
      return text("読み返した内容が、書き込んだ内容と違っていました。",
                  "What was read back differs from what was written.");
    case SaveError::FlushFailed:
      return text("書き込んだ内容をディスクに確定できませんでした。",
                  "What was written could not be committed to the disk.");
    case SaveError::RestoreFailed:
      return text("書込みに失敗し、元の内容に戻せたことも確かめられませんでした。",
                  "Writing failed, and putting the original bytes back could not be confirmed either.");
    case SaveError::CheckRestoreFailed:
      return text("書き込んだ後の確認に失敗し、元の内容に戻せたことも確かめられませんでした。",
                  "Checking the file after writing failed, and putting the original bytes back could not be "
                  "confirmed either.");
  }
  // Reached only by a value that none of the cases handles; the empty string is then dropped by
  // Joined.
  return {};
}

}  // namespace

// The cause is looked at before the error, because it tells the user what to put right:
// WriteFailed with NoSpace reads "The disk is full.", not "Writing failed."
std::string FailureReason(const Text& text, FrontEnd frontEnd, const SaveResult& result) {
  switch (result.cause) {
    case IoErrorKind::NoSpace:
      return text("ディスクの空きがありません。", "The disk is full.");
    case IoErrorKind::QuotaFull:
      return text("ディスクの使用量の上限（クォータ）に達しています。", "Your disk quota is used up.");
    case IoErrorKind::ReadOnly:
      return text("読み取り専用の場所です。", "The place is read-only.");
    // Other causes, a refusal or a lock among them, have no words here and are told through the
    // error instead.
    default:
      break;
  }
  return Reason(text, frontEnd, result.error);
}

namespace {

// Why a backup could not be made, without its folder.
std::string BackupWhy(const Text& text, const BackupOutcome& backup) {
  std::string why;
  const IoErrorKind kind = backup.status.kind;
  switch (kind) {
    case IoErrorKind::NoSpace:
      why = text("ディスクの空きがありません。", "The disk is full.");
      break;
    case IoErrorKind::QuotaFull:
      why = text("ディスクの使用量の上限（クォータ）に達しています。", "Your disk quota is used up.");
      break;
    case IoErrorKind::ReadOnly:
      why = text("保存先は読み取り専用です。", "The folder is read-only.");
      break;
    // FailureReason leaves this kind to the error's own words, but no BackupProblem below speaks
    // of rights, so it has to be named here.
    case IoErrorKind::AccessDenied:
      why = text("保存先を扱う権限がありません。", "You may not use the folder.");
      break;
    default:
      break;
  }
  // The problem is asked only when the kind gave no words: FolderUnusable with NoSpace says that
  // the disk is full, not that the folder could not be made.
  if (why.empty()) {
    switch (backup.problem) {
      case BackupProblem::None:
        break;
      case BackupProblem::NoPlace:
        why = text("環境変数からバックアップの保存先が決まりません。", "The environment names no folder for backups.");
        break;
      case BackupProblem::FolderUnusable:
        // On Windows, MakeFolders reports NotRegularFile when a part of the path exists but is no
        // folder.
        why = kind == IoErrorKind::NotRegularFile
                  ? text("保存先にフォルダではなくファイルがあります。", "A file stands where the folder should be.")
                  : text("保存先のフォルダを作れませんでした。", "The folder could not be made.");
        break;
      case BackupProblem::WriteFailed:
        why = text("バックアップの書込中にエラーが発生しました。", "Writing the backup failed.");
        break;
      case BackupProblem::ReadBackFailed:
        why = text("書き込んだバックアップを読み返せませんでした。", "The backup could not be read back.");
        break;
      case BackupProblem::ReadBackDiffers:
        why = text("読み返したバックアップが、書き込んだ内容と違っていました。",
                   "The backup read back differs from what was written.");
        break;
      case BackupProblem::TooLarge:
        why = text("セーブデータにしては大きすぎます。", "The file is far too large for a save.");
        break;
    }
  }
  return why;
}

// A label and a path without a closing full stop, so it has to come last in a message or stand on
// a line of its own.
std::string BackupFolder(const Text& text, const BackupOutcome& backup) {
  return backup.folder.empty() ? std::string() : text("保存先: ", "Folder: ") + backup.folder;
}

}  // namespace

std::string BackupFailureReason(const Text& text, const BackupOutcome& backup) {
  return Joined(text, {BackupWhy(text, backup), BackupFolder(text, backup)});
}

std::string LoadFailureMessage(const Text& text, FrontEnd frontEnd, const SaveResult& result) {
  return Joined(text, {text("ファイルを開けませんでした。", "The file could not be opened."),
                       FailureReason(text, frontEnd, result)});
}

std::string SaveFailureMessage(const Text& text, FrontEnd frontEnd, const SaveResult& result) {
  std::string fate;
  // The order of these tests matters. Doubt about this attempt outranks doubt left by an earlier
  // one, and the file may be called unchanged only when neither flag is set.
  if (result.fileStateUncertain()) {
    // Saving again from the window is the way out: it is accepted over any
    // mix of our own attempts and ends with the file as intended. A new run
    // of the command line knows nothing of the attempt, so only a backup
    // puts the file right from there.
    const std::string backup = text("バックアップがあれば戻してください。", "Restore a backup if you have one.");
    // The inner Joined counts as a single sentence of the outer one, so the separators come out
    // the same at both levels. The command line gets the backup advice alone.
    fate = Joined(text, {text("ファイルが正しく書き込まれたか確認できません。",
                              "Whether the file was written correctly cannot be confirmed."),
                         frontEnd == FrontEnd::Window
                             ? Joined(text, {text("まず、", "First, ") + TryAgain(text, frontEnd),
                                             text("保存し直しても問題ありません。", "Saving again does no harm."),
                                             text("それでも保存できないときは、", "If that fails too, ") + backup})
                             : backup});
  } else if (result.earlierAttemptUncertain) {
    fate =
        Joined(text, {text("前回の保存が途中で終わっているため、ファイルにはその一部が残っているかもしれません。",
                           "An earlier save ended part way, so the file may still hold part of it."),
                      TryAgain(text, frontEnd), text("保存し直しても問題ありません。", "Saving again does no harm.")});
  } else {
    fate = text("ファイルは変更されていません。", "The file was not changed.");
  }
  // Handled apart because FailureReason could replace "The backup could not be made." with a bare
  // cause such as a full disk, and the user would not learn that it was the backup that failed.
  // Reason names the stage, then BackupWhy gives the cause.
  if (result.error == SaveError::BackupFailed) {
    // Saving without a backup is the player's choice to make, knowingly.
    const std::string without =
        frontEnd == FrontEnd::Window
            ? text("右クリックの「バックアップせずに保存」なら保存できます。",
                   "\"バックアップせずに保存\" in the right-click menu saves without one.")
            : text("--no-backup を付ければバックアップなしで書き込みます。", "--no-backup writes without one.");
    return Joined(text, {text("データを保存できませんでした。", "The data could not be saved."),
                         Reason(text, frontEnd, result.error), BackupWhy(text, result.backup), fate, without});
  }
  return Joined(text, {text("データを保存できませんでした。", "The data could not be saved."),
                       FailureReason(text, frontEnd, result), fate});
}

// The first test that applies decides, from the most specific detail to the most general.
std::string FailureDetail(const Text& text, const SaveResult& result) {
  // The folder goes on the detail line, where a long path has the room;
  // the sentence above already says what the system's words would.
  if (result.error == SaveError::BackupFailed && !result.backup.folder.empty()) {
    return BackupFolder(text, result.backup);
  }
  if (result.error == SaveError::TooShort) {
    // With kMinimumFileSize at 1736, a file of 1000 bytes reads "File size: 1000 bytes (a save has
    // at least 1736 bytes)".
    return text("ファイルの大きさ: ", "File size: ") + std::to_string(result.fileSize) +
           text(" バイト（セーブデータは ", " bytes (a save has at least ") + std::to_string(kMinimumFileSize) +
           text(" バイト以上）", " bytes)");
  }
  if (const std::string words = SystemCauseWords(text, result.system); !words.empty()) {
    // A call "WriteFile" with the cause NoRoom reads "WriteFile: no space left on the disk".
    return result.call.empty() ? words : result.call + ": " + words;
  }
  // Passed on as it stands, with no call name put in front.
  return result.reason;
}

// Fragments rather than sentences, without a full stop, since FailureDetail may set them after a
// call's name and a colon.
std::string SystemCauseWords(const Text& text, SystemCause cause) {
  switch (cause) {
    // FailureDetail takes the empty string as the sign to fall back on result.reason; any words
    // here would hide it.
    case SystemCause::None:
    case SystemCause::Other:
      return {};
    case SystemCause::NotFound:
      return text("ファイルかフォルダが見つかりません", "no such file or folder");
    case SystemCause::NoRights:
      return text("権限がありません", "permission denied");
    case SystemCause::InUse:
      return text("他のプログラムが使用中です", "in use by another program");
    case SystemCause::NoRoom:
      return text("ディスクの空きがありません", "no space left on the disk");
    case SystemCause::QuotaFull:
      return text("ディスクの使用量の上限に達しています", "disk quota exceeded");
    case SystemCause::ReadOnly:
      return text("読み取り専用です", "read-only");
    case SystemCause::IoError:
      return text("装置との読み書きでエラーが起きました", "input/output error of the device");
    // On Windows, StatusFromLastError files a loop of links under the kind NotFound, so this cause
    // is what tells it from a missing file.
    case SystemCause::TooManyLinks:
      return text("シンボリックリンクが多すぎるか、輪になっています", "too many symbolic links, or a loop of them");
  }
  return {};
}

}  // namespace varnok
