// The POSIX file layer: the error table, locking, what is not a regular file.
#include "platform/posix_file_layer.h"
#include "tests/support/schedule_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>

namespace vemra {
namespace {

// Numbers without a condition of their own, and 0, must still get an answer: EMFILE, ENOMEM and 0
// all come out as Unlisted.
TEST(FileErrorOf, MapsTheSystemErrorsToTheBoxesConditions) {
  struct Row {
    int number;
    FileError condition;
  };
  const Row rows[] = {
      {ENOENT, FileError::PathNotFound},      {ENOTDIR, FileError::PathNotFound},
      {ENOSPC, FileError::DiskFull},          {EDQUOT, FileError::DiskFull},
      {ENAMETOOLONG, FileError::BadFileName}, {EACCES, FileError::AccessMode},
      {EROFS, FileError::AccessMode},         {EISDIR, FileError::AccessMode},
      {EWOULDBLOCK, FileError::AlreadyOpen},  {EIO, FileError::DeviceUnavailable},
      {ENOMEDIUM, FileError::DiskNotReady},   {EMFILE, FileError::Unlisted},
      {ENOMEM, FileError::Unlisted},          {0, FileError::Unlisted},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.number);
    EXPECT_EQ(fileErrorOf(row.number), row.condition);
  }
}

class PosixFiles : public ::testing::Test {
 protected:
  // Declared before `files`, which is built from its path. Members are destroyed in reverse, so
  // the file layer goes before the directory is removed.
  QTemporaryDir dir;
  PosixFileLayer files{dir.path()};
  QString path(const QString& name) { return dir.filePath(name); }
};

// Two layers in one process can stand for two programs because a `flock` lock belongs to the open
// file, not to the process.
TEST_F(PosixFiles, ASecondOpenOfALockedFileIsRefusedUntilTheFirstCloses) {
  PosixFileLayer other(dir.path());
  FileLayer::Handle first = 0;
  FileLayer::Handle second = 0;
  ASSERT_EQ(files.open("A.DAT", true, &first), FileError::None);
  EXPECT_NE(first, 0);
  // The full path and the bare name must meet on the same file, since the layer resolves a bare
  // name against its own directory.
  EXPECT_EQ(other.open(path("A.DAT"), false, &second), FileError::AlreadyOpen);
  EXPECT_EQ(second, 0);
  // Another descriptor of the same file, opened and closed, drops no lock.
  {
    // With POSIX record locks, closing this descriptor would drop the lock held through `first`,
    // and the next open would succeed.
    QFile peek(path("A.DAT"));
    ASSERT_TRUE(peek.open(QIODevice::ReadOnly));
  }
  EXPECT_EQ(other.open("A.DAT", false, &second), FileError::AlreadyOpen);
  files.close(first);
  EXPECT_EQ(other.open("A.DAT", false, &second), FileError::None);
  other.close(second);
}

TEST_F(PosixFiles, ReadsNoFewerBytesThanAsked) {
  // One 660-byte record and a 10-byte tail make 670 bytes.
  ASSERT_TRUE(test::writeScheduleFile(path("A.DAT"), test::sampleRecords(1), QByteArray(10, 'x')));
  FileLayer::Handle h = 0;
  ASSERT_EQ(files.open("A.DAT", false, &h), FileError::None);
  QByteArray buffer(660, '\0');
  EXPECT_EQ(files.read(h, 0, buffer.data(), 660), FileError::None);
  // Ten bytes remain from offset 660, so a request for 660 is an error and not a short read.
  EXPECT_EQ(files.read(h, 660, buffer.data(), 660), FileError::ReadPastEnd);
  qint64 bytes = 0;
  EXPECT_EQ(files.length(h, &bytes), FileError::None);
  EXPECT_EQ(bytes, 670);
  files.close(h);
}

TEST_F(PosixFiles, RefusesWhatIsNotARegularFile) {
  ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe")).constData(), 0644), 0);
  ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const QByteArray socketPath = QFile::encodeName(path("sock"));
  // The copy below checks no bounds. The strict comparison also leaves one byte of the zeroed
  // address as the terminator.
  ASSERT_LT(socketPath.size(), static_cast<qsizetype>(sizeof(address.sun_path)));
  std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
  ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
  // These fail differently in the system's own open, and /dev/null would normally open without
  // complaint, so an error number alone cannot sort them out. The /dev names are absolute and
  // bypass the test directory.
  for (const char* name : {"pipe", "sub", "sock", "/dev/null", "/dev/zero"}) {
    SCOPED_TRACE(name);
    FileLayer::Handle h = 0;
    EXPECT_EQ(files.open(QString::fromLatin1(name), true, &h), FileError::AccessMode);
    EXPECT_EQ(h, 0);
  }
  ::close(sock);
}

TEST_F(PosixFiles, MapsMissingDirectoriesAndBadNames) {
  FileLayer::Handle h = 0;
  EXPECT_EQ(files.open("missing/A.DAT", true, &h), FileError::PathNotFound);
  // 300 characters exceed the usual limit of 255 bytes for one name.
  EXPECT_EQ(files.open(QString(300, u'A'), true, &h), FileError::BadFileName);
  // F is a regular file used here as a directory, the ENOTDIR case.
  ASSERT_TRUE(test::writeScheduleFile(path("F"), {}));
  EXPECT_EQ(files.open("F/A.DAT", true, &h), FileError::PathNotFound);
}

TEST_F(PosixFiles, ATemporaryFileTakesTheNameOfALeftoverButNotOfAHeldOne) {
  ASSERT_TRUE(test::writeScheduleFile(path("T"), test::sampleRecords(4)));
  FileLayer::Handle t = 0;
  ASSERT_EQ(files.createTemporary("T", &t), FileError::None);
  // Starting at -1 shows that the 0 below was really reported, and so that the four old records
  // are gone.
  qint64 bytes = -1;
  EXPECT_EQ(files.length(t, &bytes), FileError::None);
  EXPECT_EQ(bytes, 0);
  PosixFileLayer other(dir.path());
  FileLayer::Handle u = 0;
  // The name is locked through `t`, which is what tells a file in use from a leftover.
  EXPECT_EQ(other.createTemporary("T", &u), FileError::AlreadyOpen);
  EXPECT_EQ(other.open("T", false, &u), FileError::AlreadyOpen);
  files.close(t);
  // A link under the name is a leftover too, and its target is left alone.
  ASSERT_TRUE(QFile::remove(path("T")));
  ASSERT_TRUE(test::writeScheduleFile(path("KEEP"), test::sampleRecords(1)));
  // T now points to KEEP. Emptying the file through the link instead of replacing the link would
  // destroy KEEP's record.
  ASSERT_TRUE(QFile::link(path("KEEP"), path("T")));
  ASSERT_EQ(files.createTemporary("T", &t), FileError::None);
  EXPECT_EQ(test::readScheduleFile(path("KEEP")), test::sampleRecords(1));
  files.close(t);
}

TEST_F(PosixFiles, FindsTheTargetOfALink) {
  ASSERT_TRUE(QDir(dir.path()).mkdir("real"));
  ASSERT_TRUE(test::writeScheduleFile(path("real/A"), {}));
  // The link's text is relative to the directory it lies in, yet the target must come back as a
  // full path.
  ASSERT_TRUE(QFile::link(QStringLiteral("real/A"), path("L")));
  QString target;
  ASSERT_EQ(files.target("L", &target), FileError::None);
  EXPECT_EQ(target, QFileInfo(path("real/A")).canonicalFilePath());
  // The kind is that of what the link leads to, not of the link.
  EXPECT_EQ(files.kind("L"), FileLayer::Kind::File);
  EXPECT_EQ(files.kind("real"), FileLayer::Kind::Directory);
  EXPECT_EQ(files.kind("nothing"), FileLayer::Kind::Missing);
}

}  // namespace
}  // namespace vemra
