// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue of load and save failures in every form it is asked for:
// each front end's way out, in each language. The windows' Japanese form
// is checked again on the notices themselves (tests/ui/NoticesTest.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "savefile/SaveMessages.h"

namespace varnok {
namespace {

const SaveError kErrors[] = {SaveError::NotFound,      SaveError::NotRegularFile,    SaveError::AccessDenied,
                             SaveError::Locked,        SaveError::TooShort,          SaveError::ReadFailed,
                             SaveError::NotSameFile,   SaveError::ChangedOnDisk,     SaveError::WriteFailed,
                             SaveError::VerifyFailed,  SaveError::ReadBackDiffers,   SaveError::FlushFailed,
                             SaveError::RestoreFailed, SaveError::CheckRestoreFailed};

const char* FrontEndName(FrontEnd frontEnd) { return frontEnd == FrontEnd::Window ? "window" : "command line"; }
const char* LanguageName(Language language) { return language == Language::English ? "English" : "Japanese"; }

// Whole messages where the front ends or the languages part: the way out
// of a file changed meanwhile, of an uncertain save, and of an earlier one.
TEST(SaveMessages, EachFrontEndHasItsOwnWayOutInEachLanguage) {
  struct Case {
    SaveError error;
    bool earlierAttemptUncertain;
    IoErrorKind cause;
    FrontEnd frontEnd;
    Language language;
    std::string save;
  };
  using enum FrontEnd;
  using enum Language;
  const std::string changedJa =
      "データを保存できませんでした。読み込んだ後でファイルのアイテムが書き換えられています"
      "（ゲームか別のツールで保存されました）。";
  const std::string changedEn =
      "The data could not be saved. The file's items were changed after it was read (the game or another tool "
      "saved it). ";
  const Case cases[] = {
      {SaveError::ChangedOnDisk, false, IoErrorKind::None, Window, Japanese,
       changedJa + "ファイルを開き直してください。ファイルは変更されていません。"},
      {SaveError::ChangedOnDisk, false, IoErrorKind::None, CommandLine, Japanese,
       changedJa + "もう一度実行してください。ファイルは変更されていません。"},
      {SaveError::ChangedOnDisk, false, IoErrorKind::None, Window, English,
       changedEn + "Open the file again. The file was not changed."},
      {SaveError::ChangedOnDisk, false, IoErrorKind::None, CommandLine, English,
       changedEn + "Run the command again. The file was not changed."},
      {SaveError::FlushFailed, false, IoErrorKind::None, Window, Japanese,
       "データを保存できませんでした。書き込んだ内容をディスクに確定できませんでした。"
       "ファイルが正しく書き込まれたか確認できません。まず、もう一度「ﾃﾞｰﾀ保存」を押してください。"
       "保存し直しても問題ありません。それでも保存できないときは、バックアップがあれば戻してください。"},
      {SaveError::FlushFailed, false, IoErrorKind::None, CommandLine, Japanese,
       "データを保存できませんでした。書き込んだ内容をディスクに確定できませんでした。"
       "ファイルが正しく書き込まれたか確認できません。バックアップがあれば戻してください。"},
      {SaveError::FlushFailed, false, IoErrorKind::None, CommandLine, English,
       "The data could not be saved. What was written could not be committed to the disk. Whether the file was "
       "written correctly cannot be confirmed. Restore a backup if you have one."},
      {SaveError::WriteFailed, true, IoErrorKind::None, Window, Japanese,
       "データを保存できませんでした。書込中にエラーが発生しました。前回の保存が途中で終わっているため、"
       "ファイルにはその一部が残っているかもしれません。もう一度「ﾃﾞｰﾀ保存」を押してください。"
       "保存し直しても問題ありません。"},
      {SaveError::WriteFailed, true, IoErrorKind::None, CommandLine, Japanese,
       "データを保存できませんでした。書込中にエラーが発生しました。前回の保存が途中で終わっているため、"
       "ファイルにはその一部が残っているかもしれません。もう一度実行してください。保存し直しても問題ありません。"},
      {SaveError::WriteFailed, true, IoErrorKind::None, CommandLine, English,
       "The data could not be saved. Writing failed. An earlier save ended part way, so the file may still hold "
       "part of it. Run the command again. Saving again does no harm."},
      {SaveError::WriteFailed, false, IoErrorKind::NoSpace, CommandLine, English,
       "The data could not be saved. The disk is full. The file was not changed."},
      {SaveError::AccessDenied, false, IoErrorKind::ReadOnly, CommandLine, Japanese,
       "データを保存できませんでした。読み取り専用の場所です。ファイルは変更されていません。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(FrontEndName(c.frontEnd)) + ", " + LanguageName(c.language));
    SaveResult result{c.error, "reason", c.cause};
    result.earlierAttemptUncertain = c.earlierAttemptUncertain;
    EXPECT_EQ(SaveFailureMessage(Text(c.language), c.frontEnd, result), c.save);
  }
}

// Every failure, in every form: said in the language asked for, in words
// of its own, and with the way out of the front end that speaks.
TEST(SaveMessages, EveryFailureInEveryFormAndLanguage) {
  for (const FrontEnd frontEnd : {FrontEnd::Window, FrontEnd::CommandLine}) {
    for (const Language language : {Language::Japanese, Language::English}) {
      SCOPED_TRACE(std::string(FrontEndName(frontEnd)) + ", " + LanguageName(language));
      const Text text(language);
      const std::string loadPrefix = text("ファイルを開けませんでした。", "The file could not be opened. ");
      const std::string savePrefix = text("データを保存できませんでした。", "The data could not be saved. ");
      std::set<std::string> reasons;
      for (const SaveError error : kErrors) {
        SCOPED_TRACE(static_cast<int>(error));
        const SaveResult result{error, "reason"};
        const std::string load = LoadFailureMessage(text, frontEnd, result);
        const std::string save = SaveFailureMessage(text, frontEnd, result);
        ASSERT_TRUE(load.starts_with(loadPrefix)) << load;
        ASSERT_TRUE(save.starts_with(savePrefix)) << save;
        reasons.insert(load.substr(loadPrefix.size()));
        EXPECT_EQ(FailureReason(text, frontEnd, result), load.substr(loadPrefix.size()));
        // The tool's English has nothing of the window's Japanese in it.
        if (frontEnd == FrontEnd::CommandLine && language == Language::English) {
          for (const std::string* message : {&load, &save}) {
            EXPECT_TRUE(std::all_of(message->begin(), message->end(), [](char c) {
              return static_cast<unsigned char>(c) < 0x80;
            })) << *message;
          }
        }
        // Each front end names only its own way out.
        const bool window = frontEnd == FrontEnd::Window;
        const std::string otherWayOut = window ? text("実行", "Run the command") : text("ﾃﾞｰﾀ保存", "ﾃﾞｰﾀ保存");
        const std::string otherReread = window ? text("実行", "Run the command") : text("開き直して", "Open the file");
        for (const std::string& words : {otherWayOut, otherReread}) {
          EXPECT_EQ(save.find(words), std::string::npos) << save;
        }
        EXPECT_EQ(save.find(text("ファイルは変更されていません。", "The file was not changed.")) != std::string::npos,
                  !result.fileStateUncertain())
            << save;
      }
      // Each failure says what happened in words of its own.
      EXPECT_EQ(reasons.size(), std::size(kErrors));
    }
  }
}

// The detail line: our words for a common cause after the call that
// failed, and the system's words only where the cause is another, or none
// was given; every common cause has words of its own in each language.
TEST(SaveMessages, TheDetailSaysCommonCausesInOurOwnWords) {
  struct Case {
    const char* what;
    SystemCause cause;
    std::string call;
    std::string japanese;
    std::string english;
  };
  const Case cases[] = {
      {"a common cause after its call", SystemCause::NotFound, "stat", "stat: ファイルかフォルダが見つかりません",
       "stat: no such file or folder"},
      {"a common cause without a call", SystemCause::ReadOnly, "", "読み取り専用です", "read-only"},
      {"another cause keeps the system's words", SystemCause::Other, "open", "open: the system's words",
       "open: the system's words"},
      {"no cause keeps whatever was said", SystemCause::None, "", "open: the system's words",
       "open: the system's words"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SaveResult result{SaveError::ReadFailed, "open: the system's words"};
    result.system = c.cause;
    result.call = c.call;
    EXPECT_EQ(FailureDetail(Text(Language::Japanese), result), c.japanese);
    EXPECT_EQ(FailureDetail(Text(Language::English), result), c.english);
  }
  for (const Language language : {Language::Japanese, Language::English}) {
    std::set<std::string> words;
    const SystemCause common[] = {SystemCause::NotFound, SystemCause::NoRights,    SystemCause::InUse,
                                  SystemCause::NoRoom,   SystemCause::QuotaFull,   SystemCause::ReadOnly,
                                  SystemCause::IoError,  SystemCause::TooManyLinks};
    for (const SystemCause cause : common) {
      words.insert(SystemCauseWords(Text(language), cause));
    }
    EXPECT_EQ(words.size(), std::size(common)) << LanguageName(language);
    EXPECT_FALSE(words.contains("")) << LanguageName(language);
  }
}

}  // namespace
}  // namespace varnok
