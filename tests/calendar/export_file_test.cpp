// The exported day written through the file layer: the old file kept whole on every
// failure, links followed only by the rule for shared directories, a question before
// a file is replaced.
#include "calendar/export_file.h"

#include "platform/posix_file_layer.h"
#include "platform/prompter.h"
#include "tests/support/case_name.h"
#include "tests/support/faulty_file_layer.h"
#include "tests/support/scripted_prompter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace vemra::test {
namespace {

using Step = FaultyFileLayer::Step;

const QByteArray kOld = "BEGIN:VCALENDAR\r\nold\r\nEND:VCALENDAR\r\n";
const QByteArray kNew = "BEGIN:VCALENDAR\r\nnew\r\nEND:VCALENDAR\r\n";

MessageBox told(const QString& text) {
  return {text, u"カレンダー"_s, Buttons::Ok, Icon::Exclamation};
}
MessageBox asked(const QString& text) {
  return {text, u"カレンダー"_s, Buttons::YesNo, Icon::Exclamation};
}
QString replaceQuestion(const QString& file) {
  return u"%1 はすでにあります。置き換えますか?"_s.arg(file);
}

QByteArray contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

void put(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  ASSERT_EQ(file.write(bytes), bytes.size());
}

class ExportFile : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }
  QString path(const QString& name) const { return dir.filePath(name); }
  bool exportTo(const QString& target) { return exportCalendarFile(files, prompter, target, kNew); }
  // Only the names the test made: no temporary file stays behind.
  QStringList names() const {
    return QDir(dir.path())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  }

  QTemporaryDir dir;
  PosixFileLayer realFiles{dir.path()};
  FaultyFileLayer files{realFiles};
  ScriptedPrompter prompter;
};

TEST_F(ExportFile, ANewFileIsWrittenWithoutAQuestion) {
  EXPECT_TRUE(exportTo(path(u"day.ics"_s)));
  EXPECT_EQ(contents(path(u"day.ics"_s)), kNew);
  EXPECT_EQ(names(), QStringList{u"day.ics"_s});
}

TEST_F(ExportFile, AnExistingFileIsReplacedOnlyOnYesAndKeepsItsMode) {
  const QString file = path(u"day.ics"_s);
  put(file, kOld);
  ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0640), 0);

  prompter.expectMessage(asked(replaceQuestion(file)), Answer::No);
  EXPECT_FALSE(exportTo(file));
  EXPECT_EQ(contents(file), kOld);
  prompter.expectMessage(asked(replaceQuestion(file)), Answer::Closed);
  EXPECT_FALSE(exportTo(file));
  EXPECT_EQ(contents(file), kOld);

  prompter.expectMessage(asked(replaceQuestion(file)), Answer::Yes);
  EXPECT_TRUE(exportTo(file));
  EXPECT_EQ(contents(file), kNew);
  struct stat replaced {};
  ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &replaced), 0);
  EXPECT_EQ(replaced.st_mode & 07777, 0640u);
  EXPECT_EQ(names(), QStringList{u"day.ics"_s});
}

// A step of the write failing, on a full disk or otherwise: before the rename the old
// file is untouched; after it, the new file stays and the person is told.
struct FaultCase {
  const char* name;
  Step step;
  FileError error;
  bool existed;
  QByteArray left;      // what the file holds afterwards
  const char* message;  // %1 is the file
};

class ExportFault : public ExportFile, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(ExportFault, KeepsTheOldFileWholeAndSaysWhy) {
  const FaultCase& c = GetParam();
  const QString file = path(u"day.ics"_s);
  if (c.existed) {
    put(file, kOld);
    prompter.expectMessage(asked(replaceQuestion(file)), Answer::Yes);
  }
  files.failAt(c.step, 1, c.error);
  prompter.expectMessage(told(QString::fromUtf8(c.message).arg(file)), Answer::Ok);
  EXPECT_EQ(exportTo(file), c.step == Step::SyncDirectory);
  EXPECT_EQ(contents(file), c.left);
  EXPECT_EQ(names(), c.left == "(missing)" ? QStringList() : QStringList{u"day.ics"_s});
}

const char kFullKept[] =
    "%1 に書き出せません。ディスクがいっぱいです。\n元のファイルはそのままです。";

INSTANTIATE_TEST_SUITE_P(
    Steps, ExportFault,
    ::testing::Values(
        FaultCase{"FullOnWrite", Step::Write, FileError::DiskFull, true, kOld, kFullKept},
        FaultCase{"FullOnFlush", Step::Sync, FileError::DiskFull, true, kOld, kFullKept},
        FaultCase{"FullOnRename", Step::Rename, FileError::DiskFull, true, kOld, kFullKept},
        FaultCase{"FullOnCreatingTheTemporary", Step::CreateTemporary, FileError::DiskFull, true,
                  kOld, kFullKept},
        FaultCase{"FullOnWriteOfANewFile", Step::Write, FileError::DiskFull, false, "(missing)",
                  "%1 に書き出せません。ディスクがいっぱいです。\nファイルは作られていません。"},
        FaultCase{"ReadOnlyDirectory", Step::CreateTemporary, FileError::AccessMode, true, kOld,
                  "%1 に書き出せません。書き込む権限がありません。\n元のファイルはそのままです。"},
        FaultCase{"ReadOnlyFile", Step::Open, FileError::AccessMode, true, kOld,
                  "%1 に書き出せません。書き込む権限がありません。\n元のファイルはそのままです。"},
        FaultCase{"DeviceGoneOnFlush", Step::Sync, FileError::DeviceUnavailable, true, kOld,
                  "%1 に書き出せません。ディスクの読み書きに失敗しました。\n"
                  "元のファイルはそのままです。"},
        FaultCase{"FullOnDirectoryFlush", Step::SyncDirectory, FileError::DiskFull, true, kNew,
                  "%1 に書き出しましたが、フォルダーをディスクに保存できませんでした。"
                  "ディスクがいっぱいです。\n"
                  "すぐに電源が切れると、書き出す前の状態に戻ることがあります。"}),
    CaseName());

// Permission bits hold back every user but root, which the faulty layer's row above
// stands for.
TEST_F(ExportFile, AReadOnlyDirectoryKeepsTheOldFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into a read-only directory";
  const QString file = path(u"day.ics"_s);
  put(file, kOld);
  ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0555), 0);
  prompter.expectMessage(asked(replaceQuestion(file)), Answer::Yes);
  prompter.expectMessage(
      told(u"%1 に書き出せません。書き込む権限がありません。\n元のファイルはそのままです。"_s.arg(
          file)),
      Answer::Ok);
  EXPECT_FALSE(exportTo(file));
  ::chmod(QFile::encodeName(dir.path()).constData(), 0700);
  EXPECT_EQ(contents(file), kOld);
}

TEST_F(ExportFile, AMissingDirectoryOrAFolderIsNotWritten) {
  const QString missing = path(u"none/day.ics"_s);
  prompter.expectMessage(
      told(u"%1 に書き出せません。フォルダーがありません。\nファイルは作られていません。"_s.arg(
          missing)),
      Answer::Ok);
  EXPECT_FALSE(exportTo(missing));
  ASSERT_TRUE(QDir(dir.path()).mkdir(u"folder"_s));
  prompter.expectMessage(
      told(u"%1 はファイルではありません。書き出しません。"_s.arg(path(u"folder"_s))), Answer::Ok);
  EXPECT_FALSE(exportTo(path(u"folder"_s)));
  EXPECT_EQ(names(), QStringList{u"folder"_s});
}

TEST_F(ExportFile, TheUsersOwnLinkIsAskedAboutByItsTargetAndStaysALink) {
  const QString target = path(u"real.ics"_s);
  const QString link = path(u"link.ics"_s);
  put(target, kOld);
  ASSERT_TRUE(QFile::link(target, link));
  const MessageBox question =
      asked(u"%1 はリンクで、その先のファイル %2 はすでにあります。%2 を置き換えますか?"_s.arg(
          link, target));
  prompter.expectMessage(question, Answer::No);
  EXPECT_FALSE(exportTo(link));
  EXPECT_EQ(contents(target), kOld);

  prompter.expectMessage(question, Answer::Yes);
  EXPECT_TRUE(exportTo(link));
  EXPECT_EQ(contents(target), kNew);
  EXPECT_EQ(QFileInfo(link).symLinkTarget(), target);
  EXPECT_EQ(names(), (QStringList{u"link.ics"_s, u"real.ics"_s}));
}

// Writing through a link to nothing would create a file wherever the link points.
TEST_F(ExportFile, ALinkToAMissingFileCreatesNothing) {
  const QString link = path(u"link.ics"_s);
  const QString missing = path(u"elsewhere.ics"_s);
  ASSERT_TRUE(QFile::link(missing, link));
  prompter.expectMessage(
      told(u"%1 は、まだないファイル %2 へのリンクです。リンクの先にファイルを作ることはしません。"
           u"作るときは %2 を選んでください。"_s.arg(link, missing)),
      Answer::Ok);
  EXPECT_FALSE(exportTo(link));
  EXPECT_FALSE(QFileInfo::exists(missing));
  EXPECT_EQ(names(), QStringList{u"link.ics"_s});
}

// The rule for links in shared directories, applied by the program itself whatever
// the system is set to, and so for root too: a link another user put in a sticky
// world-writable directory is not followed, unless that user owns the directory.
struct SharedCase {
  const char* name;
  mode_t directoryMode;
  bool directoryOwnedByLinkOwner;
  bool linkIsTheDirectory;  // the link is a directory on the way, not the file
  bool followed;
};

class SharedDirectory : public ExportFile, public ::testing::WithParamInterface<SharedCase> {};

TEST_P(SharedDirectory, AnotherUsersLinkIsFollowedOnlyWhereTheKernelWould) {
  const SharedCase& c = GetParam();
  constexpr uid_t kOther = 4242;
  const QString shared = path(u"shared"_s);
  ASSERT_TRUE(QDir(dir.path()).mkdir(u"shared"_s));
  const QByteArray sharedName = QFile::encodeName(shared);
  ASSERT_EQ(::chmod(sharedName.constData(), c.directoryMode), 0);
  if (c.directoryOwnedByLinkOwner && ::chown(sharedName.constData(), kOther, kOther) != 0)
    GTEST_SKIP() << "giving the directory another owner needs root";

  const QString victim = path(u"victim.ics"_s);
  put(victim, kOld);
  const QString link = shared + (c.linkIsTheDirectory ? u"/into"_s : u"/day.ics"_s);
  ASSERT_TRUE(QFile::link(c.linkIsTheDirectory ? dir.path() : victim, link));
  if (::lchown(QFile::encodeName(link).constData(), kOther, kOther) != 0)
    GTEST_SKIP() << "giving the link another owner needs root";
  const QString chosen = c.linkIsTheDirectory ? link + u"/victim.ics"_s : link;

  if (c.followed) {
    const QString question =
        c.linkIsTheDirectory
            ? replaceQuestion(victim)
            : u"%1 はリンクで、その先のファイル %2 はすでにあります。%2 を置き換えますか?"_s.arg(
                  link, victim);
    prompter.expectMessage(asked(question), Answer::Yes);
  } else {
    prompter.expectMessage(told(u"%1 は、ほかのユーザーが共有のフォルダーに置いたリンクです。"
                                u"リンクの先には書き出しません。"_s.arg(link)),
                           Answer::Ok);
  }
  EXPECT_EQ(exportTo(chosen), c.followed);
  EXPECT_EQ(contents(victim), c.followed ? kNew : kOld);
  EXPECT_TRUE(QFileInfo(link).isSymLink());
}

INSTANTIATE_TEST_SUITE_P(
    Rule, SharedDirectory,
    ::testing::Values(SharedCase{"StickyWorldWritable", 01777, false, false, false},
                      SharedCase{"StickyWorldWritableOnTheWay", 01777, false, true, false},
                      SharedCase{"StickyWorldWritableOfTheLinksOwner", 01777, true, false, true},
                      SharedCase{"WorldWritableNotSticky", 0777, false, false, true},
                      SharedCase{"StickyNotWorldWritable", 01775, false, false, true}),
    CaseName());

}  // namespace
}  // namespace vemra::test
