#include "platform/file_settings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace vemra {
namespace {

// Gives 0 when stat fails, so a file that was not written fails a comparison with 0600. The mask
// drops the file type bits.
mode_t modeOf(const QString& path) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return 0;
  return st.st_mode & 07777;
}

class FileSettingsTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  QString path = dir.filePath(QStringLiteral("conf/vemra.conf"));

  void writeFile(const QByteArray& bytes) {
    QDir().mkpath(dir.filePath(QStringLiteral("conf")));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
};

TEST_F(FileSettingsTest, AValueOutlivesTheObjectInAFileOnlyItsOwnerReads) {
  {
    FileSettings settings(path);
    EXPECT_EQ(settings.value(QStringLiteral("notices/reminder"), 0).toInt(), 0);
    settings.setValue(QStringLiteral("notices/reminder"), 5);
  }
  FileSettings again(path);
  EXPECT_EQ(again.value(QStringLiteral("notices/reminder"), 0).toInt(), 5);
  EXPECT_EQ(modeOf(path), 0600u);
  // An invalid QVariant takes the value away; the new object below must see that while this one
  // still exists.
  again.setValue(QStringLiteral("notices/reminder"), QVariant());
  EXPECT_FALSE(FileSettings(path).value(QStringLiteral("notices/reminder")).isValid());
}

// The calendars followed are a list: addresses with commas and quotes in their query
// come back whole, and a list written by hand, one quoted value or several, is read.
TEST_F(FileSettingsTest, AListOfCalendarsComesBackWhole) {
  const QStringList calendars{QStringLiteral("https://h.example/a.ics?k=1,2&q=\"x\""),
                              QStringLiteral("/home/ann/work, private.ics")};
  FileSettings(path).setValue(QStringLiteral("calendar/sources"), calendars);
  EXPECT_EQ(FileSettings(path).value(QStringLiteral("calendar/sources")).toStringList(), calendars);

  writeFile("[calendar]\nsources=\"https://h.example/p?t=a,b\"\n");
  EXPECT_EQ(FileSettings(path).value(QStringLiteral("calendar/sources")).toStringList(),
            QStringList{QStringLiteral("https://h.example/p?t=a,b")});
  writeFile("[calendar]\nsources=\"/a.ics\", \"https://h.example/b.ics\"\n");
  EXPECT_EQ(FileSettings(path).value(QStringLiteral("calendar/sources")).toStringList(),
            (QStringList{QStringLiteral("/a.ics"), QStringLiteral("https://h.example/b.ics")}));
}

TEST_F(FileSettingsTest, AnUnreadableFileReadsAsNoValues) {
  writeFile("[notices]\nreminder=5\n");
  QFile::setPermissions(path, QFileDevice::Permissions());
  if (QFile(path).open(QIODevice::ReadOnly)) GTEST_SKIP() << "root reads files of any mode";
  EXPECT_EQ(FileSettings(path).value(QStringLiteral("notices/reminder"), 0).toInt(), 0);
}

TEST_F(FileSettingsTest, ADamagedFileIsWrittenAnewAtTheNextChange) {
  // The length is explicit because the literal holds a zero byte: 20 bytes reach up to the "=",
  // where a plain string would end after 11.
  writeFile(QByteArray("[notices\n\xff\xfe\x00garbage=\n", 20) + QByteArray(300, '\0'));
  {
    FileSettings settings(path);
    EXPECT_EQ(settings.value(QStringLiteral("notices/enabled"), true).toBool(), true);
    settings.setValue(QStringLiteral("notices/enabled"), false);
  }
  FileSettings again(path);
  EXPECT_EQ(again.value(QStringLiteral("notices/enabled"), true).toBool(), false);
}

TEST_F(FileSettingsTest, ThePermissionsOfAnExistingFileAreNarrowedAtTheFirstChange) {
  writeFile("[notices]\nenabled=true\n");
  QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                  QFileDevice::ReadGroup | QFileDevice::ReadOther);
  FileSettings(path).setValue(QStringLiteral("notices/enabled"), false);
  EXPECT_EQ(modeOf(path), 0600u);
}

// A value of megabytes is no setting: it is dropped, the settings around it are still
// read, and the file holds only what was kept.
TEST_F(FileSettingsTest, AnOverlongValueIsDroppedAndTheRestRead) {
  writeFile("[notices]\nreminder=5\n[calendar]\nsource=https://cal.example/" +
            QByteArray(4 * 1024 * 1024, 'x') + "\n[view]\nzoom=2\n");
  {
    FileSettings settings(path);
    EXPECT_EQ(settings.value(QStringLiteral("notices/reminder"), 0).toInt(), 5);
    EXPECT_FALSE(settings.value(QStringLiteral("calendar/source")).isValid());
    EXPECT_EQ(settings.value(QStringLiteral("view/zoom"), 0).toInt(), 2);
  }
  EXPECT_LT(QFileInfo(path).size(), FileSettings::kMaxSettingsLine);
  EXPECT_EQ(modeOf(path), 0600u);
}

// Neither a file too large to look through nor a pipe is read; the pipe would block.
TEST_F(FileSettingsTest, WhatIsNoSettingsFileReadsAsNoValues) {
  writeFile("[notices]\nreminder=5\n");
  ASSERT_TRUE(QFile(path).resize(FileSettings::kMaxSettingsFile + 1));  // sparse
  EXPECT_EQ(FileSettings(path).value(QStringLiteral("notices/reminder"), 0).toInt(), 0);

  ASSERT_TRUE(QFile::remove(path));
  ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
  FileSettings pipe(path);
  EXPECT_EQ(pipe.value(QStringLiteral("notices/reminder"), 0).toInt(), 0);
  pipe.setValue(QStringLiteral("notices/reminder"), 7);  // must not block either
  EXPECT_EQ(pipe.value(QStringLiteral("notices/reminder"), 0).toInt(), 0);
}

}  // namespace
}  // namespace vemra
