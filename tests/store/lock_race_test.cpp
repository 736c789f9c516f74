// The file layer between its open and its lock: another Vemra may rename a new file
// into place, or take a just-created temporary file for a leftover and remove it.
// Those moments are made exact by wrapping `flock`: this executable defines it, so
// the file layer's calls come here first, run the race's other side once, and then
// go on to the system's own call.
#include "platform/posix_file_layer.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <utility>

namespace {

// What the other side does inside the next lock call, before the lock is taken.
std::function<void()> g_beforeNextLock;
int g_lockCalls = 0;

}  // namespace

extern "C" int flock(int fd, int operation) {
  using Flock = int (*)(int, int);
  static const auto next = reinterpret_cast<Flock>(::dlsym(RTLD_NEXT, "flock"));
  ++g_lockCalls;
  if (g_beforeNextLock) std::exchange(g_beforeNextLock, nullptr)();
  return next(fd, operation);
}

namespace vemra {
namespace {

class LockRace : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    g_lockCalls = 0;
    g_beforeNextLock = nullptr;
  }
  void TearDown() override { g_beforeNextLock = nullptr; }

  QString path(const QString& name) const { return dir.filePath(name); }
  void write(const QString& name, const QByteArray& bytes) const {
    QFile file(path(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
  }
  QByteArray readAll(FileLayer::Handle handle) {
    qint64 bytes = 0;
    EXPECT_EQ(files.length(handle, &bytes), FileError::None);
    QByteArray data(static_cast<qsizetype>(bytes), '\0');
    EXPECT_EQ(files.read(handle, 0, data.data(), bytes), FileError::None);
    return data;
  }
  static bool sameFile(const QString& name, FileLayer::Handle handle) {
    struct stat byName {};
    struct stat byHandle {};
    return ::stat(QFile::encodeName(name).constData(), &byName) == 0 &&
           ::fstat(handle, &byHandle) == 0 && byName.st_dev == byHandle.st_dev &&
           byName.st_ino == byHandle.st_ino;
  }

  QTemporaryDir dir;
  PosixFileLayer files{dir.path()};
};

TEST_F(LockRace, AnOpenThatLockedAFileRenamedAwayOpensTheNewOneInstead) {
  write("PLAN.DAT", "old records");
  write("NEW.DAT", "new records");
  // Another Vemra's rewrite lands between our open and our lock.
  g_beforeNextLock = [this] {
    ASSERT_EQ(::rename(QFile::encodeName(path("NEW.DAT")).constData(),
                       QFile::encodeName(path("PLAN.DAT")).constData()),
              0);
  };
  FileLayer::Handle handle = 0;
  ASSERT_EQ(files.open("PLAN.DAT", false, &handle), FileError::None);
  EXPECT_EQ(g_lockCalls, 2);  // the old file's lock, then the new one's
  EXPECT_TRUE(sameFile(path("PLAN.DAT"), handle));
  EXPECT_EQ(readAll(handle), "new records");
  // The lock we hold is on the file the name names, so a second open is refused.
  PosixFileLayer other(dir.path());
  FileLayer::Handle second = 0;
  EXPECT_EQ(other.open("PLAN.DAT", false, &second), FileError::AlreadyOpen);
  files.close(handle);
}

TEST_F(LockRace, ATemporaryFileRemovedAsALeftoverBeforeItsLockIsMadeAgain) {
  // Another rewrite finds our new temporary file before we lock it, takes it for a
  // leftover and removes it.
  g_beforeNextLock = [this] {
    ASSERT_EQ(::unlink(QFile::encodeName(path("~~Tmp~~.Tmp")).constData()), 0);
  };
  FileLayer::Handle handle = 0;
  ASSERT_EQ(files.createTemporary(path("~~Tmp~~.Tmp"), &handle), FileError::None);
  EXPECT_EQ(g_lockCalls, 2);
  // What we write goes to the file of the name, not to the removed one.
  EXPECT_TRUE(sameFile(path("~~Tmp~~.Tmp"), handle));
  files.close(handle);
}

TEST_F(LockRace, ATemporaryFileTakenOverByAnotherHolderIsAlreadyOpen) {
  // Another rewrite removes ours and creates and locks its own under the name.
  int theirs = -1;
  g_beforeNextLock = [this, &theirs] {
    const QByteArray name = QFile::encodeName(path("~~Tmp~~.Tmp"));
    ASSERT_EQ(::unlink(name.constData()), 0);
    theirs = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    ASSERT_GE(theirs, 0);
    ASSERT_EQ(::flock(theirs, LOCK_EX | LOCK_NB), 0);
  };
  FileLayer::Handle handle = 0;
  EXPECT_EQ(files.createTemporary(path("~~Tmp~~.Tmp"), &handle), FileError::AlreadyOpen);
  EXPECT_EQ(handle, 0);
  // Their file is left alone.
  EXPECT_TRUE(QFile::exists(path("~~Tmp~~.Tmp")));
  ::close(theirs);
}

}  // namespace
}  // namespace vemra
