// The calendar source against a server of the test's own on 127.0.0.1, and against
// files in a temporary directory.
#include "platform/network/calendar_fetcher.h"

#include "calendar/calendar_texts.h"
#include "main_window/main_window.h"
#include "tests/platform/network/refused_port.h"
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
    port_ = tlsPort_ = 0;  // each suite has a server of its own
    QDeadlineTimer deadline(30s);
    while (port_ == 0 && !deadline.hasExpired()) {
      if (!server_->canReadLine()) {
        server_->waitForReadyRead(static_cast<int>(deadline.remainingTime()));
        continue;
      }
      const QList<QByteArray> words = server_->readLine().trimmed().split(' ');
      if (words.size() == 2 && words[0] == "PORT") port_ = words[1].toInt();
      if (words.size() == 3 && words[0] == "TLS") {
        tlsPort_ = words[1].toInt();
        certificate_ = QString::fromLocal8Bit(words[2]);
      }
    }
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
  // Forgets what the server said so far: the next waits see only what follows.
  static void forgetServerOutput() {
    server_->readAll();
    output_.clear();
  }
  // Whether the server printed `line` (since the last forgetServerOutput).
  static bool serverSaid(const QByteArray& line) {
    return waitFor([&] {
      output_ += server_->readAll();
      return output_.contains(line + '\n');
    });
  }
  // A short deadline, so that the endless answer is cut off quickly.
  static CalendarFetcher::Limits quick() {
    CalendarFetcher::Limits limits;
    limits.timeout = 1500ms;
    return limits;
  }

  static inline QProcess* server_ = nullptr;
  static inline int port_ = 0;
  static inline int tlsPort_ = 0;      // 0: no https server (no openssl command)
  static inline QString certificate_;  // the https server's, self-signed
  static inline QByteArray output_;
};

struct AddressCase {
  const char* name;
  const char* path;  // on the test's server; a query carries a "secret"
  const char* scheme;
  CalendarReadError error;
  int status;
  bool hasCalendar;
  const char16_t* shown;  // what a box or notice says, after the host
  // An answer that never ends by itself: the server must see the client close it.
  bool endless = false;
};

using E = CalendarReadError;

class AddressTable : public CalendarServer, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(AddressTable, AnswersAsTheServerDid) {
  const AddressCase& c = GetParam();
  // The short deadline only where the deadline is the point: a slow machine may take
  // more than that to send 20 MB.
  CalendarFetcher::Limits limits = c.error == E::TimedOut ? quick() : CalendarFetcher::Limits{};
  limits.certificates = certificate_;
  CalendarFetcher source(limits);
  const QByteArray path = QByteArray(c.path).split('?').first();
  if ((std::string(c.scheme) == "https" || path == "/to-https") && tlsPort_ == 0)
    GTEST_SKIP() << "no https server: the openssl command could not make a certificate";
  const QString name =
      std::string(c.scheme) == "https"
          ? QStringLiteral("https://127.0.0.1:%1%2").arg(tlsPort_).arg(QString::fromUtf8(c.path))
          : address(QString::fromUtf8(c.path), QString::fromUtf8(c.scheme));
  forgetServerOutput();
  const CalendarReading reading = readNow(source, name);
  if (c.endless) {
    EXPECT_TRUE(serverSaid("CLOSED " + path)) << "the connection was never closed";
  }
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
                u"時間内に応答がありませんでした。", true},
    AddressCase{"EndlessChunks", "/chunked-endless.ics", "http", E::TooLarge, 200, false,
                u"カレンダーが大きすぎます(20 MBまで)。", true},
    AddressCase{"EndlessLength", "/length-endless.ics", "http", E::TooLarge, 200, false,
                u"カレンダーが大きすぎます(20 MBまで)。", true},
    AddressCase{"EndlessUnframed", "/unframed-endless.ics", "http", E::TooLarge, 200, false,
                u"カレンダーが大きすぎます(20 MBまで)。", true},
    AddressCase{"EndlessHeaderLine", "/endless-header-line.ics", "http", E::HeadersTooLarge, 200,
                false, u"サーバーの応答のヘッダーが大きすぎます。", true},
    AddressCase{"EndlessHeaders", "/endless-headers.ics", "http", E::HeadersTooLarge, 200, false,
                u"サーバーの応答のヘッダーが大きすぎます。", true},
    AddressCase{"HugeHeader", "/huge-header.ics", "http", E::HeadersTooLarge, 200, false,
                u"サーバーの応答のヘッダーが大きすぎます。"},
    AddressCase{"SlowHeader", "/slow-header.ics", "http", E::TimedOut, 200, false,
                u"時間内に応答がありませんでした。", true},
    AddressCase{"GzipCalendar", "/gzip-calendar.ics", "http", E::None, 200, true, u""},
    AddressCase{"GzipBomb", "/gzip-bomb.ics", "http", E::TooLarge, 200, false,
                u"カレンダーが大きすぎます(20 MBまで)。"},
    AddressCase{"GzipBroken", "/gzip-broken.ics", "http", E::Undecodable, 200, false,
                u"サーバーの応答を展開できません(圧縮が壊れています)。"},
    AddressCase{"RedirectToFile", "/to-file?secret=1", "http", E::RedirectRefused, 302, false,
                u"安全でない、または読めないアドレスへの転送(リダイレクト)は断りました。"},
    AddressCase{"RedirectToData", "/to-data", "http", E::RedirectRefused, 302, false,
                u"安全でない、または読めないアドレスへの転送(リダイレクト)は断りました。"},
    AddressCase{"RedirectToFtp", "/to-ftp", "http", E::RedirectRefused, 302, false,
                u"安全でない、または読めないアドレスへの転送(リダイレクト)は断りました。"},
    AddressCase{"RedirectToJavascript", "/to-javascript", "http", E::RedirectRefused, 302, false,
                u"安全でない、または読めないアドレスへの転送(リダイレクト)は断りました。"},
    AddressCase{"Unauthorized", "/unauthorized.ics?secret=1", "http", E::NotAllowed, 401, false,
                u"カレンダーを読む権限がありません。"},
    // Over TLS, with the server's certificate trusted.
    AddressCase{"Https", "/calendar.ics?secret=1", "https", E::None, 200, true, u""},
    AddressCase{"HttpToHttps", "/to-https", "http", E::None, 200, true, u""},
    AddressCase{"HttpsToHttpRefused", "/to-http?secret=1", "https", E::RedirectRefused, 302, false,
                u"安全でない、または読めないアドレスへの転送(リダイレクト)は断りました。"},
    AddressCase{"ThirtyMegabytes", "/huge.ics?secret=1", "http", E::TooLarge, 200, false,
                u"カレンダーが大きすぎます(20 MBまで)。"},
    AddressCase{"ThirtyMegabytesDeclared", "/huge-declared.ics", "http", E::TooLarge, 200, false,
                u"カレンダーが大きすぎます(20 MBまで)。"},
    AddressCase{"WebPage", "/login.html?secret=1", "http", E::NotACalendar, 200, false,
                u"カレンダー(iCalendar)ではありません。"},
    // webcal is https: a server speaking plain http cannot answer it.
    AddressCase{"WebcalIsHttps", "/calendar.ics?secret=1", "webcal", E::Untrusted, 0, false,
                u"安全な接続(TLS)ができません。証明書を確かめてください。"},
    AddressCase{"OtherScheme", "/calendar.ics?secret=1", "ftp", E::BadAddress, 0, false,
                u"読み込めるのは https://、http://、webcal:// のアドレスだけです。"}),
    test::CaseName{});
// clang-format on

TEST_F(CalendarServer, UnchangedCalendarIsOneSmallAnswer) {
  CalendarFetcher source(quick());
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
  CalendarFetcher source(quick());
  const CalendarReading first = readNow(source, address(QStringLiteral("/dated.ics")));
  ASSERT_TRUE(first.ok());
  ASSERT_FALSE(first.lastModified.isEmpty());
  const CalendarReading again =
      readNow(source, address(QStringLiteral("/dated.ics")), {{}, first.lastModified});
  EXPECT_TRUE(again.unchanged);
}

// Where the connection itself fails, each way has its own words.
TEST_F(CalendarServer, ConnectionFailuresAreTold) {
  CalendarFetcher source(quick());  // no certificate trusted but the system's
  test::RefusedPort port;
  ASSERT_NE(port.port(), 0) << "no port bound on this machine";
  const QString refused = port.address(QStringLiteral("/c.ics?secret=1"));
  const CalendarReading closed = readNow(source, refused);
  port.release();
  EXPECT_EQ(closed.error, E::Refused);
  EXPECT_EQ(calendarReadMessage(closed, refused), u"127.0.0.1: サーバーが接続を拒否しました。"_s);

  if (tlsPort_ != 0) {
    const QString selfSigned = QStringLiteral("https://127.0.0.1:%1/calendar.ics").arg(tlsPort_);
    EXPECT_EQ(readNow(source, selfSigned).error, E::Untrusted) << "a self-signed certificate";
  }

  // A name under .invalid is never anybody's.
  const CalendarReading unknown = readNow(source, u"https://calendar.vemra.invalid/c.ics"_s);
  if (unknown.error == E::TimedOut) GTEST_SKIP() << "the system's resolver did not answer in time";
  EXPECT_EQ(unknown.error, E::NoSuchHost);
  EXPECT_EQ(
      calendarReadMessage(unknown, u"https://calendar.vemra.invalid/c.ics"_s),
      u"calendar.vemra.invalid: そのサーバーは見つかりません。アドレスを確かめてください。"_s);
}

TEST_F(CalendarServer, DestroyedWhileReadingCallsNobody) {
  bool called = false;
  forgetServerOutput();  // the requests of earlier tests
  {
    CalendarFetcher source(quick());
    source.read(address(QStringLiteral("/endless.ics")), {},
                [&](const CalendarReading&) { called = true; });
    // The request reaches the server and its answer flows; then the source goes away
    // under it.
    ASSERT_TRUE(serverSaid("GET /endless.ics")) << "the server never saw the request";
  }
  // Its connection is closed with it.
  EXPECT_TRUE(serverSaid("CLOSED /endless.ics")) << "the connection outlived the source";
  // What the source had posted before it went is delivered now: none of it may call.
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  EXPECT_FALSE(called);
}

// What a box shows of a source is short, whatever the source's length.
TEST(ShownCalendarSource, IsTheHostOrTheNameCutToAFewWords) {
  const QString longHost = u"calendar."_s.repeated(9) + u"example"_s;
  const QString longName = u"/tmp/"_s + QString(62, u'b') + u"😀.ics"_s;
  const struct {
    const char* name;
    QString source;
    QString shown;
  } cases[] = {
      {"Host", u"https://cal.example/private/abc?token=secret"_s, u"cal.example"_s},
      {"LongHost", u"https://"_s + longHost + u"/c.ics"_s, longHost.left(63) + u"…"_s},
      // Cut before a pair of surrogates, never between them.
      {"LongName", longName, QString(62, u'b') + u"…"_s},
      // An authority of megabytes is no address's: not even parsed.
      {"HugeAddress", u"https://"_s + QString(8 * 1024 * 1024, u'h'), u"(アドレス)"_s},
      {"HugePath", u"https://cal.example/"_s + QString(8 * 1024 * 1024, u'p'), u"cal.example"_s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(shownCalendarSource(c.source), c.shown);
    EXPECT_LE(shownCalendarSource(c.source).size(), kMaxShownSourceLength);
  }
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
    if (name == "Device") return QStringLiteral("/dev/zero");
    if (name == "LinkLoop") {
      ::symlink("calendar.ics", QFile::encodeName(path).constData());
      return path;
    }
    if (name == "LinkToHugeFile") {
      QFile huge(dir.filePath(QStringLiteral("huge")));
      EXPECT_TRUE(huge.open(QIODevice::WriteOnly));
      huge.resize(qint64{10} * 1024 * 1024 * 1024);  // sparse: costs no disk
      huge.close();
      ::symlink("huge", QFile::encodeName(path).constData());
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
  CalendarFetcher source;
  const QString path = make(c.name);
  const CalendarReading reading = readNow(source, path);
  EXPECT_EQ(reading.error, c.error);
  EXPECT_EQ(reading.bytes.startsWith("BEGIN:VCALENDAR"), c.error == CalendarReadError::None);
}

INSTANTIATE_TEST_SUITE_P(
    Files, FileTable,
    ::testing::Values(FileCase{"Calendar", E::None}, FileCase{"Missing", E::NotFound},
                      FileCase{"Directory", E::NotAFile}, FileCase{"Pipe", E::NotAFile},
                      FileCase{"Device", E::NotAFile}, FileCase{"LinkLoop", E::NotAFile},
                      FileCase{"LinkToHugeFile", E::TooLarge},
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
  CalendarFetcher::Limits limits;
  limits.settle = 10ms;
  CalendarFetcher source(limits);
  int changes = 0;
  // A second calendar in another directory, and an address, watched beside it.
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("home")));
  const QString other = dir.filePath(QStringLiteral("home/home.ics"));
  write(other, "BEGIN:VCALENDAR\r\n");
  QStringList told;
  source.watch({path, QStringLiteral("https://example.org/a.ics"), other},
               [&](const QString& changed) {
                 told << changed;
                 if (changed == path) ++changes;
               });

  write(path, "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n");  // rewritten in place
  EXPECT_TRUE(waitFor([&] { return changes >= 1; })) << "in-place rewrite not seen";
  EXPECT_EQ(told, QStringList{path}) << "only the file written is told";
  write(other, "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n");
  EXPECT_TRUE(waitFor([&] { return told.size() == 2; })) << "the other file's rewrite not seen";
  EXPECT_EQ(told.back(), other);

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
