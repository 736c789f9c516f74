// libcurl is loaded only when an address is first read: a process that reads files
// alone never maps it, and one where it cannot be loaded fails its addresses with a
// message saying so. Each test runs in a process of its own (CTest runs them one by
// one); run as one process, the first test must come first.
#include "platform/network/calendar_fetcher.h"

#include "calendar/calendar_texts.h"
#include "tests/platform/network/refused_port.h"
#include "tests/support/wait_for.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;

namespace vemra {
namespace {

using test::waitFor;

CalendarReading readNow(CalendarSource& source, const QString& name) {
  std::optional<CalendarReading> reading;
  source.read(name, {}, [&](const CalendarReading& r) { reading = r; });
  EXPECT_TRUE(waitFor([&] { return reading.has_value(); }))
      << "no answer from " << name.toStdString();
  return reading.value_or(CalendarReading{});
}

// Whether a library whose file name contains `name` is mapped into this process.
bool mapped(const QByteArray& name) {
  QFile maps(QStringLiteral("/proc/self/maps"));
  EXPECT_TRUE(maps.open(QIODevice::ReadOnly));
  for (const QByteArray& line : maps.readAll().split('\n')) {
    const qsizetype slash = line.lastIndexOf('/');
    if (slash >= 0 && line.mid(slash + 1).contains(name)) return true;
  }
  return false;
}

class CurlLoading : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    QFile file(calendar());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n");
    ASSERT_NE(refused.port(), 0) << "no port bound on this machine";
    address = refused.address(QStringLiteral("/c.ics"));
  }
  QString calendar() const { return dir.filePath(QStringLiteral("work.ics")); }

  QTemporaryDir dir;
  test::RefusedPort refused;
  QString address;
};

TEST_F(CurlLoading, MappedAtTheFirstAddressNotBefore) {
  ASSERT_FALSE(mapped("libcurl")) << "libcurl is mapped at start: something links it";
  CalendarFetcher source;
  EXPECT_TRUE(readNow(source, calendar()).ok());
  EXPECT_FALSE(mapped("libcurl")) << "reading a file loaded libcurl";
  EXPECT_EQ(readNow(source, address).error, CalendarReadError::Refused);
  EXPECT_TRUE(mapped("libcurl.so.4")) << "the address was read without libcurl";
  // Loaded once, for every source after.
  CalendarFetcher another;
  EXPECT_EQ(readNow(another, address).error, CalendarReadError::Refused);
}

TEST_F(CurlLoading, WithoutTheLibraryAddressesFailAndFilesAreRead) {
  const struct {
    const char* name;
    QByteArray library;
  } cases[] = {
      {"Missing", "libvemra-no-such-library.so.0"},
      {"MissingPath", "/nonexistent/libcurl.so.4"},
      // Found and loaded, but without libcurl's functions.
      {"NotCurl", "libm.so.6"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CalendarFetcher::Limits limits;
    limits.curlLibrary = c.library;
    CalendarFetcher source(limits);
    // Every address fails alike: the library is looked for again, and never crashes.
    for (int time = 0; time < 2; ++time) {
      const CalendarReading reading = readNow(source, address);
      EXPECT_EQ(reading.error, CalendarReadError::NoAddressLibrary);
      EXPECT_EQ(calendarReadMessage(reading, address),
                u"127.0.0.1: アドレスから読み込むための libcurl を読み込めません。"
                u"パッケージ libcurl4 を確かめてください。"_s);
    }
    EXPECT_TRUE(readNow(source, calendar()).ok()) << "a file needs no libcurl";
  }
}

}  // namespace
}  // namespace vemra
