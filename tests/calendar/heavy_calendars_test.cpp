// The costliest calendars through the real child: many fine-grained rules, and files
// near the size cap that libical would need hundreds of megabytes for. Each is
// answered, the ones that need more memory than the child may take as too complex,
// and the child stays under 150 MB resident. Then the request as it goes to the child:
// the calendar shared with the caller's bytes, never copied, and read where it lies.
#include "calendar/day_child.h"
#include "calendar/process_day_parser.h"
#include "platform/child_limits.h"

#include "heavy_calendars.h"
#include "tests/support/case_name.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QIODevice>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <optional>

namespace vemra {
namespace {

using namespace std::chrono_literals;

constexpr long kMaxResidentKilobytes = 150 * 1000;

struct HeavyCase {
  const char* name;
  QByteArray (*make)();
  CalendarReadError error;
  size_t slotCount;
};

class HeavyCalendar : public ::testing::TestWithParam<HeavyCase> {};

TEST_P(HeavyCalendar, IsAnsweredByAChildUnder150MB) {
  if (!addressLimitApplies()) GTEST_SKIP() << "no memory limit under AddressSanitizer";
  const HeavyCase& c = GetParam();
  const QByteArray ics = c.make();
  ProcessDayParser parser(QStringLiteral(VEMRA_TEST_DAY_CHILD),
                          {QString::fromLatin1(kDayChildArgument)});
  std::optional<DayEvents> answer;
  parser.parse(ics, test::heavy::kHeavyDay, QTimeZone::utc(),
               [&](const DayEvents& events) { answer = events; });
  QDeadlineTimer deadline(kDayChildBudget + 10s);
  while (!answer && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
  ASSERT_TRUE(answer) << "no answer from the child within its budget";
  EXPECT_EQ(answer->error, c.error);
  EXPECT_EQ(answer->daySlots.size(), c.slotCount);

  rusage children{};
  ASSERT_EQ(getrusage(RUSAGE_CHILDREN, &children), 0);
  EXPECT_LT(children.ru_maxrss, kMaxResidentKilobytes);
}

INSTANTIATE_TEST_SUITE_P(
    Calendars, HeavyCalendar,
    ::testing::Values(
        // The file's work budget refuses them before the memory limit matters.
        HeavyCase{"FiftySecondlyRules", test::heavy::fiftySecondlyRules,
                  CalendarReadError::TooComplex, 0},
        HeavyCase{"FilteredFineRulesToTheCap",
                  [] { return test::heavy::filteredFineRulesToTheCap(); },
                  CalendarReadError::TooComplex, 0},
        HeavyCase{"SixtyFourFilteredFineRules", [] { return test::heavy::filteredFineRules(64); },
                  CalendarReadError::None, 1},
        // Each would take libical 250 MB or more.
        HeavyCase{"SmallEventsToTheCap", [] { return test::heavy::manySmallEvents(); },
                  CalendarReadError::TooComplex, 0},
        HeavyCase{"PropertiesToTheCap", [] { return test::heavy::oneEventOfManyProperties(); },
                  CalendarReadError::TooComplex, 0},
        HeavyCase{"DeepNestingToTheCap", [] { return test::heavy::deepNestingRepeated(); },
                  CalendarReadError::TooComplex, 0},
        // Half the cap in one line fits well within the limit.
        HeavyCase{"OneLineOfHalfTheCap",
                  [] { return test::heavy::oneHugeLine(kMaxCalendarBytes / 2); },
                  CalendarReadError::None, 1}),
    test::CaseName());

TEST(DayRequest, GoesInPiecesThatShareTheCalendar) {
  const QByteArray ics = test::heavy::filteredFineRules(3);
  const QTimeZone tokyo("Asia/Tokyo");
  const QDate day = test::heavy::kHeavyDay;
  const QByteArrayList pieces = dayRequestPieces(ics, day, tokyo);
  ASSERT_EQ(pieces.size(), 3);
  EXPECT_EQ(pieces[1].constData(), ics.constData()) << "the calendar was copied";
  const QByteArray request = pieces.join();
  EXPECT_EQ(request, dayRequest(ics, day, tokyo));
  const std::optional<DayEvents> answer = readDayAnswer(answerDayRequest(request));
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->daySlots, eventsOfDay(ics, day, tokyo).daySlots);
}

// A request whose calendar's length does not fit the bytes that follow it.
QByteArray withLength(quint32 length, const QByteArray& rest) {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out << quint32(0x564d4451) << quint32(1) << length;
  return bytes + rest;
}

TEST(DayRequest, ACalendarLengthPastTheEndIsRefused) {
  const QByteArray good =
      dayRequest("BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n", test::heavy::kHeavyDay, QTimeZone::utc());
  ASSERT_FALSE(answerDayRequest(good).isEmpty());
  const QByteArray rest = good.mid(12);
  const struct {
    const char* name;
    QByteArray bytes;
  } bad[] = {
      {"OneBytePastTheEnd", withLength(quint32(rest.size() + 1), rest)},
      {"NullArray", withLength(0xffffffffu, rest)},
      {"AllOfTheRest", withLength(quint32(rest.size()), rest)},
      {"HeadAlone", withLength(0, {})},
  };
  for (const auto& b : bad) {
    SCOPED_TRACE(b.name);
    EXPECT_TRUE(answerDayRequest(b.bytes).isEmpty());
  }
}

}  // namespace
}  // namespace vemra
