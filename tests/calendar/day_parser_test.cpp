// The program's day parser through real child processes: the child as the program
// runs it (a small executable standing for the program), children that misbehave,
// and the rule shapes that make libical work long or for ever, each answered within
// the budget by a child that stays within its memory limit.
#include "calendar/day_child.h"
#include "calendar/meeting_link.h"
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

#include <algorithm>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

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
  EXPECT_EQ(got.details, expected.details);
  EXPECT_EQ(got.ownerAddresses, expected.ownerAddresses);
  EXPECT_EQ(got.identities, expected.identities);
}

TEST(DayChild, AnswersAsTheParseInThisProcess) {
  ProcessDayParser parser(kChild, {kArgument});
  const QTimeZone tokyo("Asia/Tokyo");
  for (const char* file :
       {"seven_meetings.ics", "nine_events.ics", "tokyo_japanese.ics", "weekly_exceptions.ics"}) {
    SCOPED_TRACE(file);
    const QByteArray ics = test::calendarFile(file);
    ASSERT_FALSE(ics.isEmpty());
    const auto answer = parseNow(parser, ics, QDate(2024, 3, 5), tokyo, kDayChildBudget + 5s);
    ASSERT_TRUE(answer) << "no answer from the child";
    expectSame(*answer, eventsOfDay(ics, QDate(2024, 3, 5), tokyo));
  }
  // An event in the hour Berlin has twice, which ends on the clock before it started.
  const QByteArray overlap =
      "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//t//EN\r\nBEGIN:VEVENT\r\nUID:o@t\r\n"
      "DTSTAMP:20240101T000000Z\r\nDTSTART;TZID=Europe/Berlin:20241027T023000\r\n"
      "DURATION:PT45M\r\nSUMMARY:Night\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
  const QTimeZone berlin("Europe/Berlin");
  const auto night = parseNow(parser, overlap, QDate(2024, 10, 27), berlin, kDayChildBudget + 5s);
  ASSERT_TRUE(night) << "no answer from the child";
  expectSame(*night, eventsOfDay(overlap, QDate(2024, 10, 27), berlin));
  EXPECT_EQ(night->daySlots.size(), 1u);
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
struct CraftedSlot {
  qint32 startHour = 9;
  QString summary = QStringLiteral("x");
  QString location;
  QByteArray link;
  QStringList declinedBy;
  quint32 declinedCount = 0;  // written as the count when above the list's size
  QString uid = QStringLiteral("u@example");
};

QByteArray craftedAnswer(qint32 error, qint32 leftOut, const std::vector<CraftedSlot>& slots_,
                         const QStringList& owners = {}) {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out.setVersion(QDataStream::Qt_6_4);
  out << quint32(0x564d4441) << quint32(3) << error << leftOut << quint32(slots_.size());
  for (const CraftedSlot& c : slots_) {
    out << QStringLiteral("x") << c.startHour << qint32(0) << qint32(23) << qint32(0) << c.summary
        << c.location << c.link << false
        << std::max(c.declinedCount, static_cast<quint32>(c.declinedBy.size()));
    for (const QString& a : c.declinedBy) out << a;
    out << c.uid << QStringLiteral("20240305T000000Z");
  }
  out << quint32(owners.size());
  for (const QString& a : owners) out << a;
  return bytes;
}

QByteArray craftedAnswer(qint32 error, qint32 leftOut, quint32 count, qint32 startHour) {
  CraftedSlot slot;
  slot.startHour = startHour;
  return craftedAnswer(error, leftOut, std::vector<CraftedSlot>(count, slot));
}

CraftedSlot withSummary(QString summary) {
  CraftedSlot slot;
  slot.summary = std::move(summary);
  return slot;
}

CraftedSlot withLocation(QString location) {
  CraftedSlot slot;
  slot.location = std::move(location);
  return slot;
}

CraftedSlot withLink(QByteArray link) {
  CraftedSlot slot;
  slot.link = std::move(link);
  return slot;
}

CraftedSlot withUid(QString uid) {
  CraftedSlot slot;
  slot.uid = std::move(uid);
  return slot;
}

CraftedSlot declinedBy(QStringList addresses, quint32 count = 0) {
  CraftedSlot slot;
  slot.declinedBy = std::move(addresses);
  slot.declinedCount = count;
  return slot;
}

QStringList addresses(int count) {
  QStringList list;
  for (int i = 0; i < count; ++i) list.append(QStringLiteral("p%1@example.com").arg(i));
  return list;
}

TEST(DayAnswer, OnlyAWholeSoundAnswerIsRead) {
  const QByteArray ics = test::calendarFile("nine_events.ics");
  const QByteArray good =
      answerDayRequest(dayRequest(ics, QDate(2024, 3, 5), QTimeZone("Asia/Tokyo")));
  const auto read = readDayAnswer(good);
  ASSERT_TRUE(read);
  expectSame(*read, eventsOfDay(ics, QDate(2024, 3, 5), QTimeZone("Asia/Tokyo")));
  ASSERT_TRUE(readDayAnswer(craftedAnswer(0, 0, 2, 9)));
  ASSERT_TRUE(readDayAnswer(craftedAnswer(0, 0, kMaxDaySlots, 9)));
  ASSERT_TRUE(readDayAnswer(craftedAnswer(
      0, 0, {withSummary(QString(kMaxEventTextLength, u'x')), declinedBy(addresses(8))},
      addresses(8))));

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
      {"MoreSlotsThanADayKeeps", craftedAnswer(0, 0, kMaxDaySlots + 1, 9)},
      {"HourOutOfRange", craftedAnswer(0, 0, 1, 25)},
      {"NegativeLeftOut", craftedAnswer(0, -1, 0, 9)},
      {"UnknownError", craftedAnswer(9, 0, 0, 9)},
      {"ErrorWithSlots", craftedAnswer(1, 0, 1, 9)},
      {"ErrorWithOwners", craftedAnswer(1, 0, {}, addresses(1))},
      {"SummaryTooLong",
       craftedAnswer(0, 0, {withSummary(QString(kMaxEventTextLength + 1, u'x'))})},
      {"LocationTooLong",
       craftedAnswer(0, 0, {withLocation(QString(kMaxEventTextLength + 1, u'x'))})},
      {"LinkTooLong", craftedAnswer(0, 0, {withLink("https://zoom.us/" + QByteArray(9000, 'a'))})},
      {"NineDeclined", craftedAnswer(0, 0, {declinedBy(addresses(9))})},
      {"DeclinedCountBeyondTheAnswer", craftedAnswer(0, 0, {declinedBy({}, 0xffffffffu)})},
      {"DeclinedNotNormal", craftedAnswer(0, 0, {declinedBy({u"mailto:Ann@Example.com"_s})})},
      {"DeclinedEmpty", craftedAnswer(0, 0, {declinedBy({QString()})})},
      {"NineOwners", craftedAnswer(0, 0, {}, addresses(9))},
      {"OwnerNoAddress", craftedAnswer(0, 0, {}, {u"ann"_s})},
      {"EndlessUid", craftedAnswer(0, 0, {withUid(QString(2000, u'u'))})},
  };
  for (const auto& b : bad) {
    SCOPED_TRACE(b.name);
    EXPECT_FALSE(readDayAnswer(b.bytes));
  }
  EXPECT_TRUE(answerDayRequest("garbage").isEmpty());
  EXPECT_TRUE(
      answerDayRequest(dayRequest(ics, QDate(2024, 3, 5), QTimeZone::utc()).chopped(1)).isEmpty());
}

// A link read back is kept only when it may be opened; the rest of the slot stays.
TEST(DayAnswer, DropsALinkThatMayNotBeOpened) {
  const struct {
    const char* link;
    bool kept;
  } cases[] = {
      {"https://zoom.us/j/1", true},
      {"http://zoom.us/j/1", false},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"https://ann:secret@zoom.us/j/1", false},
      {"https:///nohost", false},
      {"not a link at all", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    const auto read = readDayAnswer(craftedAnswer(0, 0, {withLink(c.link)}));
    ASSERT_TRUE(read);
    ASSERT_EQ(read->details.size(), 1u);
    EXPECT_EQ(read->details[0].meetingLink.isEmpty(), !c.kept);
    EXPECT_EQ(read->details[0].summary, u"x"_s);
  }
}

// A day at every bound (as many events as a day keeps, each with the longest texts, a
// long link and the most declined addresses) fits in what the parent reads of an
// answer, through the real child.
TEST(DayAnswer, TheLargestDayFitsTheAnswer) {
  const QString longText(kMaxEventTextLength + 50, u'\u3042');
  QByteArray events;
  for (int i = 0; i < kMaxDaySlots + 3; ++i) {
    QByteArray attendees;
    for (int a = 0; a < kMaxDeclinedAddresses + 2; ++a)
      attendees += "ATTENDEE;PARTSTAT=DECLINED:mailto:" + QByteArray(230, 'a') +
                   QByteArray::number(a) + "@example.com\r\n";
    const QTime at = QTime(0, 0).addSecs(60 * 4 * i);
    events += "BEGIN:VEVENT\r\nUID:" + QByteArray::number(i) +
              "\r\nDTSTAMP:20240301T000000Z\r\nDTSTART:20240305T" +
              at.toString(u"hhmm"_s).toLatin1() + "00Z\r\nSUMMARY:" + longText.toUtf8() +
              "\r\nLOCATION:" + longText.toUtf8() + "\r\nCONFERENCE;VALUE=URI:https://zoom.us/j/" +
              QByteArray(2000, 'z') + "\r\n" + attendees + "END:VEVENT\r\n";
  }
  const QByteArray ics =
      "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//EN\r\n" + events + "END:VCALENDAR\r\n";
  const QByteArray answer = answerDayRequest(dayRequest(ics, QDate(2024, 3, 5), QTimeZone::utc()));
  EXPECT_LE(answer.size(), maxDayAnswerBytes());
  const auto read = readDayAnswer(answer);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->daySlots.size(), static_cast<size_t>(kMaxDaySlots));
  EXPECT_EQ(read->leftOut, 3);
  ASSERT_FALSE(read->details.empty());
  EXPECT_FALSE(read->details[0].meetingLink.isEmpty());
  EXPECT_EQ(read->details[0].declinedBy.size(), kMaxDeclinedAddresses);

  ProcessDayParser parser(kChild, {kArgument});
  const auto fromChild =
      parseNow(parser, ics, QDate(2024, 3, 5), QTimeZone::utc(), kDayChildBudget + 5s);
  ASSERT_TRUE(fromChild) << "no answer from the child";
  expectSame(*fromChild, *read);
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
