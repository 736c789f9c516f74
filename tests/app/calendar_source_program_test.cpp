// The calendar source read for real under the program: a followed file rewritten by
// another program, and hostile files chosen in the entry dialog.
#include "app/calendar_commands.h"
#include "app/calendar_follower.h"
#include "app/program.h"
#include "entry/entry_dialog.h"
#include "platform/network/calendar_fetcher.h"
#include "tests/support/case_name.h"
#include "tests/support/fake_day_parser.h"
#include "tests/support/line_calendar.h"
#include "tests/support/scripted_file_chooser.h"
#include "tests/support/test_services.h"
#include "tests/support/wait_for.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace vemra {
namespace {

using namespace std::chrono_literals;
using test::waitFor;

// The whole path of a followed file: the real watch and reading, the follower's
// commit into the main window, a rewrite by a program that saves through a new file.
TEST(FollowedFile, ARewrittenFileIsTakenAgain) {
  test::TestServices fakes;
  fakes.clock.set(QDate(2024, 3, 5), QTime(8, 0));
  ProgramModel program(fakes.services());
  CalendarFetcher::Limits limits;
  limits.settle = 10ms;
  CalendarFetcher source(limits);
  test::FakeDayParser parser;
  int commits = 0;
  CalendarFollower follower(program, source, parser, [&] { ++commits; });
  const QString path = fakes.path(QStringLiteral("work.ics"));
  const auto save = [&](const QByteArray& bytes) {
    QFile f(path + QStringLiteral(".new"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    QFile::remove(path);
    ASSERT_TRUE(QFile::rename(path + QStringLiteral(".new"), path));
  };
  save("2024-03-05 9:00-10:00 First\n");
  follower.follow({path});
  ASSERT_TRUE(waitFor([&] { return commits == 1; }));
  EXPECT_EQ(program.main().slot(1).frame.caption(), QStringLiteral("First"));

  save("2024-03-05 9:00-10:00 First\n2024-03-05 11:00-11:45 Second\n");
  ASSERT_TRUE(waitFor([&] { return commits == 2; }));
  EXPECT_EQ(program.main().slot(2).frame.caption(), QStringLiteral("Second"));
  EXPECT_EQ(program.main().slot(2).endMinute.caption(), QStringLiteral("45"));
  EXPECT_TRUE(fakes.notifier.texts.empty());
}

// Hostile files chosen in the entry dialog, read for real and given to the iCalendar
// core: a box saying why, or the events that can be read; never a hang.
struct HostileFileCase {
  const char* name;
  std::function<void(const QString& path)> make;
  const char16_t* box;    // the box shown, or nothing
  const char16_t* name1;  // else slot 1's name as filled
};

class HostileFile : public ::testing::TestWithParam<HostileFileCase> {};

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

const QByteArray kWholeEvent =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//Cut//EN\r\nBEGIN:VEVENT\r\n"
    "UID:1@test\r\nDTSTAMP:20240301T000000Z\r\nDTSTART:20240305T090000\r\n"
    "DTEND:20240305T100000\r\nSUMMARY:Whole\r\nEND:VEVENT\r\n";

TEST_P(HostileFile, GivesABoxOrWhatCanBeRead) {
  const HostileFileCase& c = GetParam();
  test::TestServices fakes;
  fakes.clock.set(QDate(2024, 3, 5), QTime(8, 0));
  ProgramModel program(fakes.services());
  CalendarFetcher source;
  test::ScriptedFileChooser files;
  test::FakeDayParser parser(test::readInSystemZone);
  CalendarCommands commands(program, source, files, parser);
  const QString path = fakes.path(QStringLiteral("hostile.ics"));
  c.make(path);
  if (c.box) {
    fakes.prompter.expectMessage(
        {QString::fromUtf16(c.box), QStringLiteral("カレンダー"), Buttons::Ok, Icon::Exclamation},
        Answer::Ok);
  }
  ASSERT_TRUE(program.run(u"MNUI(1)"));
  program.dialog()->slotCount().select(0);
  files.expect(test::ScriptedFileChooser::Kind::Open, path);
  ASSERT_TRUE(program.runDialog(u"mnuk(0)"));
  ASSERT_TRUE(waitFor([&] { return fakes.prompter.remaining() == 0; }));
  // The answer may still be on its way where no box was expected: let it arrive.
  if (c.name1) {
    ASSERT_TRUE(waitFor(
        [&] { return program.dialog()->slot(1).name.text() == QString::fromUtf16(c.name1); }));
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Files, HostileFile, ::testing::Values(
    HostileFileCase{"Empty", [](const QString& p) { writeFile(p, {}); },
                    u"hostile.ics: カレンダー(iCalendar)ではありません。", nullptr},
    HostileFileCase{"Binary", [](const QString& p) {
                      QByteArray bytes(4096, '\0');
                      for (int i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 37);
                      writeFile(p, bytes);
                    },
                    u"hostile.ics: カレンダー(iCalendar)ではありません。", nullptr},
    HostileFileCase{"WebPageSaved", [](const QString& p) {
                      writeFile(p, "<!DOCTYPE html><html><body>Sign in</body></html>");
                    },
                    u"hostile.ics: カレンダー(iCalendar)ではありません。", nullptr},
    HostileFileCase{"ThirtyMegabytes", [](const QString& p) {
                      QFile f(p);
                      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                      f.resize(30 * 1024 * 1024);
                    },
                    u"hostile.ics: カレンダーが大きすぎます(20 MBまで)。", nullptr},
    HostileFileCase{"Directory", [](const QString& p) { QDir().mkpath(p); },
                    u"hostile.ics: ファイルではありません(フォルダーや装置は読みません)。", nullptr},
    HostileFileCase{"Missing", [](const QString&) {},
                    u"hostile.ics: カレンダーが見つかりません。", nullptr},
    HostileFileCase{"CutInTheMiddle", [](const QString& p) {
                      writeFile(p, kWholeEvent + "BEGIN:VEVENT\r\nUID:2@test\r\nDTSTA");
                    },
                    nullptr, u"Whole"}),
    test::CaseName{});
// clang-format on

}  // namespace
}  // namespace vemra
