// The program's day parser through real child processes: the child as the program
// runs it (a small executable standing for the program), children that misbehave,
// and the rule shapes that make libical work long or for ever, each answered within
// the budget by a child that stays within its memory limit.
#include "calendar/day_child.h"
#include "calendar/process_day_parser.h"
#include "platform/child_limits.h"

#include "calendar_files.h"
#include "hostile_shapes.h"
#include "tests/support/case_name.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <optional>

namespace vemra {
namespace {

using namespace std::chrono_literals;

const QString kChild = QStringLiteral(VEMRA_TEST_DAY_CHILD);
const QString kArgument = QString::fromLatin1(kDayChildArgument);

// Parses and runs the event loop until the answer or the deadline; checks that the
// answer never comes inside parse().
std::optional<DayEvents> parseNow(CalendarDayParser& parser, const QByteArray& ics, QDate day,
                                  const QTimeZone& zone, std::chrono::milliseconds limit) {
  std::optional<DayEvents> answer;
  int answers = 0;
  parser.parse(ics, day, zone, [&](const DayEvents& events) {
    answer = events;
    ++answers;
  });
  EXPECT_FALSE(answer.has_value()) << "answered inside parse()";
  QDeadlineTimer deadline(limit);
  while (!answer && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
  // One answer only: a late second one would come within these few turns.
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_LE(answers, 1);
  return answer;
}

void expectSame(const DayEvents& got, const DayEvents& expected) {
  EXPECT_EQ(got.error, expected.error);
  EXPECT_EQ(got.daySlots, expected.daySlots);
  EXPECT_EQ(got.leftOut, expected.leftOut);
  EXPECT_EQ(got.identities, expected.identities);
}

TEST(DayChild, AnswersAsTheParseInThisProcess) {
  ProcessDayParser parser(kChild, {kArgument});
  const QTimeZone tokyo("Asia/Tokyo");
  for (const char* file : {"seven_meetings.ics", "tokyo_japanese.ics", "weekly_exceptions.ics"}) {
    SCOPED_TRACE(file);
    const QByteArray ics = test::calendarFile(file);
    ASSERT_FALSE(ics.isEmpty());
    const auto answer = parseNow(parser, ics, QDate(2024, 3, 5), tokyo, kDayChildBudget + 5s);
    ASSERT_TRUE(answer) << "no answer from the child";
    expectSame(*answer, eventsOfDay(ics, QDate(2024, 3, 5), tokyo));
  }
  const auto none = parseNow(parser, "no calendar", QDate(2024, 3, 5), tokyo, kDayChildBudget + 5s);
  ASSERT_TRUE(none);
  EXPECT_EQ(none->error, CalendarReadError::NotACalendar);
}

// The built program in its hidden mode: answered before anything of Qt's windows
// starts, so without any display to connect to.
TEST(DayChild, TheProgramItselfAnswers) {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) qunsetenv(name);
  ProcessDayParser parser(QStringLiteral(VEMRA_PROGRAM), {kArgument});
  const QByteArray ics = test::calendarFile("seven_meetings.ics");
  const QTimeZone tokyo("Asia/Tokyo");
  const auto answer = parseNow(parser, ics, QDate(2024, 3, 5), tokyo, kDayChildBudget + 5s);
  ASSERT_TRUE(answer) << "no answer from the program";
  expectSame(*answer, eventsOfDay(ics, QDate(2024, 3, 5), tokyo));
  const auto lunar = parseNow(parser, test::shapes::lunarBySetPos(), test::shapes::kShapeDay,
                              QTimeZone::utc(), kDayChildBudget + 5s);
  ASSERT_TRUE(lunar);
  EXPECT_EQ(lunar->error, CalendarReadError::None);
  EXPECT_EQ(lunar->daySlots.size(), 1u);
}

TEST(DayChild, TooLargeIsRefusedWithoutAChild) {
  ProcessDayParser parser(QStringLiteral("/nonexistent/child"), {kArgument});
  const auto answer = parseNow(parser, QByteArray(kMaxCalendarBytes + 1, '\n'), QDate(2024, 3, 5),
                               QTimeZone::utc(), 5s);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->error, CalendarReadError::TooLarge);
}

// A child that does not answer as it should: too complex, never a wait beyond the
// budget, never garbage taken for events.
struct BrokenChildCase {
  const char* name;
  QString program;
  QStringList arguments;
};

class BrokenChild : public ::testing::TestWithParam<BrokenChildCase> {};

TEST_P(BrokenChild, IsTooComplexWithinTheBudget) {
  const BrokenChildCase& c = GetParam();
  ProcessDayParser parser(c.program, c.arguments, 1s);
  // Megabytes, more than a pipe holds: a child that never reads them must not hurt.
  QByteArray ics = test::calendarFile("seven_meetings.ics");
  ics.replace("END:VCALENDAR", "X-PAD:" + QByteArray(4 << 20, 'x') + "\r\nEND:VCALENDAR");
  const auto answer = parseNow(parser, ics, QDate(2024, 3, 5), QTimeZone::utc(), 10s);
  ASSERT_TRUE(answer) << "no answer by the deadline";
  EXPECT_EQ(answer->error, CalendarReadError::TooComplex);
  EXPECT_TRUE(answer->daySlots.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Children, BrokenChild,
    ::testing::Values(BrokenChildCase{"HangsWithoutWorking", kChild, {kArgument, "hang"}},
                      BrokenChildCase{"Crashes", kChild, {kArgument, "crash"}},
                      BrokenChildCase{"FloodsItsOutput", kChild, {kArgument, "flood"}},
                      BrokenChildCase{"AnswersGarbage", kChild, {kArgument, "garbage"}},
                      BrokenChildCase{"Fails", kChild, {kArgument, "fail"}},
                      BrokenChildCase{"QuitsWithoutReading", kChild, {kArgument, "quit"}},
                      // Started without its argument: it is not the child, and says so.
                      BrokenChildCase{"NotStartedAsTheChild", kChild, {}},
                      BrokenChildCase{
                          "Missing", QStringLiteral("/nonexistent/child"), {kArgument}}),
    test::CaseName());

// Only its argument alone with its variable makes the program the child.
struct ModeCase {
  const char* name;
  std::vector<const char*> argv;
  const char* variable;  // nullptr: unset
  bool child;
};

class ChildMode : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ChildMode, NeedsTheArgumentAloneAndTheVariable) {
  const ModeCase& c = GetParam();
  const QByteArray before = qgetenv(kDayChildVariable);
  if (c.variable)
    qputenv(kDayChildVariable, c.variable);
  else
    qunsetenv(kDayChildVariable);
  EXPECT_EQ(isDayChild(static_cast<int>(c.argv.size()), c.argv.data()), c.child);
  qputenv(kDayChildVariable, before);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ChildMode,
    ::testing::Values(ModeCase{"ArgumentAndVariable", {"vemra", kDayChildArgument}, "1", true},
                      ModeCase{"ArgumentAlone", {"vemra", kDayChildArgument}, nullptr, false},
                      ModeCase{"OtherValue", {"vemra", kDayChildArgument}, "yes", false},
                      ModeCase{"VariableAlone", {"vemra"}, "1", false},
                      ModeCase{"WithAFileName", {"vemra", kDayChildArgument, "A.SCH"}, "1", false},
                      ModeCase{"AfterAFileName", {"vemra", "A.SCH", kDayChildArgument}, "1", false},
                      ModeCase{"Prefix", {"vemra", "--vemra-internal"}, "1", false}),
    test::CaseName());

// What comes back through the pipe is read only when it is whole and sound.
QByteArray craftedAnswer(qint32 error, qint32 leftOut, quint32 count, qint32 startHour,
                         const QString& uid = QStringLiteral("u@example")) {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out.setVersion(QDataStream::Qt_6_4);
  out << quint32(0x564d4441) << quint32(2) << error << leftOut << count;
  for (quint32 i = 0; i < count; ++i)
    out << QStringLiteral("x") << startHour << qint32(0) << qint32(23) << qint32(0) << uid
        << QStringLiteral("20240305T000000Z");
  return bytes;
}

TEST(DayAnswer, OnlyAWholeSoundAnswerIsRead) {
  const QByteArray ics = test::calendarFile("seven_meetings.ics");
  const QByteArray good =
      answerDayRequest(dayRequest(ics, QDate(2024, 3, 5), QTimeZone("Asia/Tokyo")));
  const auto read = readDayAnswer(good);
  ASSERT_TRUE(read);
  expectSame(*read, eventsOfDay(ics, QDate(2024, 3, 5), QTimeZone("Asia/Tokyo")));
  ASSERT_TRUE(readDayAnswer(craftedAnswer(0, 0, 2, 9)));

  QByteArray flipped = good;
  flipped[0] = static_cast<char>(flipped[0] ^ 1);
  const struct {
    const char* name;
    QByteArray bytes;
  } bad[] = {
      {"Empty", {}},
      {"CutShort", good.chopped(1)},
      {"OneByteMore", good + '\0'},
      {"OtherMagic", flipped},
      {"SixSlots", craftedAnswer(0, 0, 6, 9)},
      {"HourOutOfRange", craftedAnswer(0, 0, 1, 25)},
      {"NegativeLeftOut", craftedAnswer(0, -1, 0, 9)},
      {"UnknownError", craftedAnswer(9, 0, 0, 9)},
      {"ErrorWithSlots", craftedAnswer(1, 0, 1, 9)},
      {"EndlessUid", craftedAnswer(0, 0, 1, 9, QString(2000, u'u'))},
  };
  for (const auto& b : bad) {
    SCOPED_TRACE(b.name);
    EXPECT_FALSE(readDayAnswer(b.bytes));
  }
  EXPECT_TRUE(answerDayRequest("garbage").isEmpty());
  EXPECT_TRUE(
      answerDayRequest(dayRequest(ics, QDate(2024, 3, 5), QTimeZone::utc()).chopped(1)).isEmpty());
}

// The rule shapes through the real child: an answer within the budget, the same as in
// this process where the parse ends here, too complex where it would not; the child's
// peak memory under its limit.
class HostileShape : public ::testing::TestWithParam<test::shapes::Shape> {};

TEST_P(HostileShape, IsAnsweredWithinTheBudgetAndTheMemoryLimit) {
  const test::shapes::Shape& shape = GetParam();
  ProcessDayParser parser(kChild, {kArgument});
  const auto answer = parseNow(parser, shape.bytes, test::shapes::kShapeDay, QTimeZone::utc(),
                               kDayChildBudget + 5s);
  ASSERT_TRUE(answer) << "no answer within the budget";
  if (shape.endsInProcess)
    expectSame(*answer, eventsOfDay(shape.bytes, test::shapes::kShapeDay, QTimeZone::utc()));
  else
    EXPECT_EQ(answer->error, CalendarReadError::TooComplex);

  rusage children{};
  ASSERT_EQ(getrusage(RUSAGE_CHILDREN, &children), 0);
  // Under AddressSanitizer the child sets no address limit (its shadow memory).
  if (addressLimitApplies()) {
    EXPECT_LT(static_cast<std::int64_t>(children.ru_maxrss) * 1024, kDayChildAddressBytes);
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, HostileShape, ::testing::ValuesIn(test::shapes::all()),
                         test::CaseName());

}  // namespace
}  // namespace vemra
