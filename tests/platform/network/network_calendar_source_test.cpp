// The calendar source against a server of the test's own on 127.0.0.1, and against
// files in a temporary directory.
#include "platform/network/network_calendar_source.h"
#include "main_window/main_window.h"
#include "tests/support/case_name.h"
#include "tests/support/wait_for.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <optional>

using namespace Qt::StringLiterals;

namespace vemra {
namespace {

using namespace std::chrono_literals;
using test::waitFor;

// Reads `source` and waits for the answer; checks that it never comes inside read().
CalendarReading readNow(CalendarSource& source, const QString& name,
                        const CalendarValidators& validators = {}) {
  std::optional<CalendarReading> reading;
  source.read(name, validators, [&](const CalendarReading& r) { reading = r; });
  EXPECT_FALSE(reading.has_value()) << "answered inside read()";
  EXPECT_TRUE(waitFor([&] { return reading.has_value(); })) << "no answer";
  return reading.value_or(CalendarReading{});
}

// The server of tests/platform/network/calendar_http_server.py, started for the whole suite.
class CalendarServer : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty()) return;
    server_ = new QProcess;
    server_->start(python, {QStringLiteral(VEMRA_CALENDAR_SERVER)});
    QDeadlineTimer deadline(10s);
    while (!server_->canReadLine() && !deadline.hasExpired())
      server_->waitForReadyRead(static_cast<int>(deadline.remainingTime()));
    const QByteArray line = server_->readLine().trimmed();
    if (line.startsWith("PORT ")) port_ = line.mid(5).toInt();
  }
  static void TearDownTestSuite() {
    if (!server_) return;
    server_->kill();
    server_->waitForFinished(5000);
    delete server_;
    server_ = nullptr;
  }
  void SetUp() override {
    if (port_ == 0) GTEST_SKIP() << "python3's http.server could not be started";
  }
  static QString address(const QString& path, const QString& scheme = QStringLiteral("http")) {
    return QStringLiteral("%1://127.0.0.1:%2%3").arg(scheme).arg(port_).arg(path);
  }
  // A short deadline, so that the endless answer is cut off quickly.
  static NetworkCalendarSource::Limits quick() {
    NetworkCalendarSource::Limits limits;
    limits.timeout = 1500ms;
    return limits;
  }

  static inline QProcess* server_ = nullptr;
  static inline int port_ = 0;
};

struct AddressCase {
  const char* name;
  const char* path;  // on the test's server; a query carries a "secret"
  const char* scheme;
  CalendarReadError error;
  int status;
  bool hasCalendar;
  const char16_t* shown;  // what a box or notice says, after the host
};

using E = CalendarReadError;

class AddressTable : public CalendarServer, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(AddressTable, AnswersAsTheServerDid) {
  const AddressCase& c = GetParam();
  // The short deadline only where the deadline is the point: a slow machine may take
  // more than that to send 20 MB.
  NetworkCalendarSource source(c.error == E::TimedOut ? quick() : NetworkCalendarSource::Limits{});
  const QString name = address(QString::fromUtf8(c.path), QString::fromUtf8(c.scheme));
  const CalendarReading reading = readNow(source, name);
  EXPECT_EQ(reading.error, c.error);
  EXPECT_EQ(reading.status, c.status);
  EXPECT_EQ(reading.bytes.startsWith("BEGIN:VCALENDAR"), c.hasCalendar);
  if (!c.hasCalendar) {
    EXPECT_TRUE(reading.bytes.isEmpty());
  }
  // The box tells the host alone: never the path or the secret in the query.
  const QString message = calendarReadMessage(reading, name);
  EXPECT_EQ(message, reading.ok() ? QString() : u"127.0.0.1: "_s + QString::fromUtf16(c.shown))
      << message.toStdString();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Server, AddressTable, ::testing::Values(
    AddressCase{"Calendar", "/calendar.ics?secret=1", "http", E::None, 200, true, u""},
    AddressCase{"NotFound", "/missing.ics?secret=1", "http", E::NotFound, 404, false,
                u"カレンダーが見つかりません。"},
    AddressCase{"Forbidden", "/private.ics?secret=1", "http", E::NotAllowed, 403, false,
                u"カレンダーを読む権限がありません。"},
    AddressCase{"ServerError", "/broken.ics?secret=1", "http", E::ServerAnswer, 500, false,
                u"サーバーの応答は 500 でした。"},
    AddressCase{"FiveRedirectsFollowed", "/hops/5", "http", E::None, 200, true, u""},
    AddressCase{"SixRedirectsRefused", "/hops/6", "http", E::TooManyRedirects, 302, false,
                u"転送(リダイレクト)が多すぎます。"},
    AddressCase{"RedirectLoop", "/loop?secret=1", "http", E::TooManyRedirects, 302, false,
                u"転送(リダイレクト)が多すぎます。"},
    AddressCase{"EndlessAnswer", "/endless.ics?secret=1", "http", E::TimedOut, 200, false,
                u"時間内に応答がありませんでした。"},
    AddressCase{"ThirtyMegabytes", "/huge.ics?secret=1", "http", E::TooLarge, 200, false,
                u"カレンダーが大きすぎます(20 MBまで)。"},
    AddressCase{"ThirtyMegabytesDeclared", "/huge-declared.ics", "http", E::TooLarge, 200, false,
                u"カレンダーが大きすぎます(20 MBまで)。"},
    AddressCase{"WebPage", "/login.html?secret=1", "http", E::NotACalendar, 200, false,
                u"カレンダー(iCalendar)ではありません。"},
    // webcal is https: a server speaking plain http cannot answer it.
    AddressCase{"WebcalIsHttps", "/calendar.ics?secret=1", "webcal", E::Unreachable, 0, false,
                u"サーバーに接続できません。"},
    AddressCase{"OtherScheme", "/calendar.ics?secret=1", "ftp", E::BadAddress, 0, false,
                u"読み込めるのは https://、http://、webcal:// のアドレスだけです。"}),
    test::CaseName{});
// clang-format on

TEST_F(CalendarServer, UnchangedCalendarIsOneSmallAnswer) {
  NetworkCalendarSource source(quick());
  const CalendarReading first = readNow(source, address(QStringLiteral("/calendar.ics")));
  ASSERT_TRUE(first.ok());
  EXPECT_EQ(first.etag, "\"v1\"");

  const CalendarReading again =
      readNow(source, address(QStringLiteral("/calendar.ics")), {first.etag, first.lastModified});
  EXPECT_TRUE(again.ok());
  EXPECT_TRUE(again.unchanged);
  EXPECT_EQ(again.status, 304);
  EXPECT_TRUE(again.bytes.isEmpty());
}

TEST_F(CalendarServer, UnchangedSinceLastModified) {
  NetworkCalendarSource source(quick());
  const CalendarReading first = readNow(source, address(QStringLiteral("/dated.ics")));
  ASSERT_TRUE(first.ok());
  ASSERT_FALSE(first.lastModified.isEmpty());
  const CalendarReading again =
      readNow(source, address(QStringLiteral("/dated.ics")), {{}, first.lastModified});
  EXPECT_TRUE(again.unchanged);
}

TEST_F(CalendarServer, DestroyedWhileReadingCallsNobody) {
  bool called = false;
  server_->readAll();  // the requests of earlier tests
  {
    NetworkCalendarSource source(quick());
    source.read(address(QStringLiteral("/endless.ics")), {},
                [&](const CalendarReading&) { called = true; });
    // The request reaches the server and its answer flows; then the source goes away
    // under it.
    QByteArray requests;
    ASSERT_TRUE(waitFor([&] {
      requests += server_->readAll();
      return requests.contains("GET /endless.ics");
    })) << "the server never saw the request";
  }
  // What the source had posted before it went is delivered now: none of it may call.
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  EXPECT_FALSE(called);
}

struct FileCase {
  const char* name;
  CalendarReadError error;
};

class FileTable : public ::testing::TestWithParam<FileCase> {
 protected:
  QTemporaryDir dir;
  // Makes the file the row names and returns its path.
  QString make(const std::string& name) {
    const QString path = dir.filePath(QStringLiteral("calendar.ics"));
    QFile file(path);
    if (name == "Missing") return path;
    if (name == "Directory") {
      QDir(dir.path()).mkdir(QStringLiteral("calendar.ics"));
      return path;
    }
    if (name == "Pipe") {
      ::mkfifo(QFile::encodeName(path).constData(), 0600);
      return path;
    }
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    if (name == "ThirtyMegabytes") {
      file.resize(30 * 1024 * 1024);  // sparse: costs no disk
    } else {
      file.write("BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n");
    }
    file.close();
    if (name == "Unreadable") file.setPermissions(QFileDevice::WriteOwner);
    return path;
  }
};

TEST_P(FileTable, ReadsOnlyWhatItShould) {
  const FileCase& c = GetParam();
  if (std::string(c.name) == "Unreadable" && ::geteuid() == 0)
    GTEST_SKIP() << "root reads any file";
  NetworkCalendarSource source;
  const QString path = make(c.name);
  const CalendarReading reading = readNow(source, path);
  EXPECT_EQ(reading.error, c.error);
  EXPECT_EQ(reading.bytes.startsWith("BEGIN:VCALENDAR"), c.error == CalendarReadError::None);
}

INSTANTIATE_TEST_SUITE_P(Files, FileTable,
                         ::testing::Values(FileCase{"Calendar", E::None},
                                           FileCase{"Missing", E::NotFound},
                                           FileCase{"Directory", E::NotACalendar},
                                           FileCase{"Pipe", E::NotACalendar},
                                           FileCase{"ThirtyMegabytes", E::TooLarge},
                                           FileCase{"Unreadable", E::NotAllowed}),
                         test::CaseName{});

TEST(CalendarFileWatch, TellsRewritesAndReplacements) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("work.ics"));
  const auto write = [](const QString& p, const QByteArray& bytes) {
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  };
  write(path, "BEGIN:VCALENDAR\r\n");
  NetworkCalendarSource::Limits limits;
  limits.settle = 10ms;
  NetworkCalendarSource source(limits);
  int changes = 0;
  source.watch(path, [&] { ++changes; });

  write(path, "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n");  // rewritten in place
  EXPECT_TRUE(waitFor([&] { return changes >= 1; })) << "in-place rewrite not seen";

  // Saved as a new file renamed over the old one: the new file is watched too.
  const int before = changes;
  write(dir.filePath(QStringLiteral("work.ics.new")), "BEGIN:VCALENDAR\r\nX\r\n");
  ASSERT_TRUE(QFile::remove(path));
  ASSERT_TRUE(QFile::rename(dir.filePath(QStringLiteral("work.ics.new")), path));
  EXPECT_TRUE(waitFor([&] { return changes > before; })) << "replacement not seen";

  const int replaced = changes;
  write(path, "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nX-AGAIN:1\r\n");
  EXPECT_TRUE(waitFor([&] { return changes > replaced; })) << "rewrite after replacement not seen";
}

}  // namespace
}  // namespace vemra

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  QCoreApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
