/*
 * Checks the texts the clock shows for a time, a date and a countdown, and the arithmetic behind
 * the countdown. The countdown goes through two steps, as in the tests: timeLeft turns the hour
 * and minute cells and the current time into signed seconds, and countdownText writes those
 * seconds. Cells are passed as text because blank, fractional and unreadable ones have defined
 * results.
 */
#include "clock/clock_texts.h"
#include "clock/time_left.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

namespace vemra {
namespace {

// One time and the three texts expected for it; the digits leave out the seconds.
struct TimeCase {
  const char* name;
  QTime time;
  const char* twelve;
  const char* twentyFour;
  const char* digits;
};
class ClockTimeTexts : public ::testing::TestWithParam<TimeCase> {};

TEST_P(ClockTimeTexts, WriteEachForm) {
  const TimeCase& c = GetParam();
  EXPECT_EQ(twelveHourTime(c.time), QString::fromUtf8(c.twelve));
  EXPECT_EQ(twentyFourHourTime(c.time), QString::fromUtf8(c.twentyFour));
  EXPECT_EQ(hourMinuteDigits(c.time), QString::fromUtf8(c.digits));
}

// On the 12-hour clock, hours 0 and 12 are both written as 12, and only the suffix tells them
// apart. The last row has 999 milliseconds, which must be cut off and not rounded up to midnight.
const TimeCase kTimeCases[] = {
    {"Midnight", QTime(0, 0), "12:00:00(AM)", "00:00:00", "0000"},
    {"HalfPastMidnight", QTime(0, 30), "12:30:00(AM)", "00:30:00", "0030"},
    {"Morning", QTime(9, 5, 7), "09:05:07(AM)", "09:05:07", "0905"},
    {"BeforeNoon", QTime(11, 59, 59), "11:59:59(AM)", "11:59:59", "1159"},
    {"Noon", QTime(12, 0), "12:00:00(PM)", "12:00:00", "1200"},
    {"HalfPastNoon", QTime(12, 30), "12:30:00(PM)", "12:30:00", "1230"},
    {"Afternoon", QTime(13, 5, 7), "01:05:07(PM)", "13:05:07", "1305"},
    {"LastSecond", QTime(23, 59, 59, 999), "11:59:59(PM)", "23:59:59", "2359"},
};
INSTANTIATE_TEST_SUITE_P(Cases, ClockTimeTexts, ::testing::ValuesIn(kTimeCases), test::CaseName());

TEST(ClockDateTexts, NameEveryWeekdayInEnglishAndJapanese) {
  // 2024-03-04 is a Monday.
  const char* english[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                           "Friday", "Saturday", "Sunday"};
  const char* japanese[] = {"月曜日", "火曜日", "水曜日", "木曜日", "金曜日", "土曜日", "日曜日"};
  for (int i = 0; i < 7; ++i) {
    const QDate date(2024, 3, 4 + i);
    // Pads the day to two digits, so the loop covers 04 to 09 as well as 10.
    const QString day = QStringLiteral("%1").arg(4 + i, 2, 10, QLatin1Char('0'));
    EXPECT_EQ(englishDate(date), QStringLiteral("2024/03/%1(%2)").arg(day, english[i]));
    EXPECT_EQ(japaneseDate(date),
              QStringLiteral("2024年03月%1日(%2)").arg(day, QString::fromUtf8(japanese[i])));
  }
  EXPECT_EQ(englishDate(QDate(1998, 4, 18)), "1998/04/18(Saturday)");
  EXPECT_EQ(japaneseDate(QDate(1998, 4, 18)), "1998年04月18日(土曜日)");
  EXPECT_EQ(dateDigits(QDate(2024, 3, 5)), "20240305");
}

// Month and day are padded but the hour is not: 0:00:09, unlike the 00:00:09 of the 24-hour text.
TEST(ClockDateTexts, TheMinimisedCaptionHasFixedForms) {
  EXPECT_EQ(minimisedCaption({QDate(2024, 3, 5), QTime(13, 5, 7)}), "2024/03/05/13:05:07");
  EXPECT_EQ(minimisedCaption({QDate(2024, 12, 25), QTime(0, 0, 9)}), "2024/12/25/0:00:09");
}

// The two cells as typed, the time now, and the result as seconds and as text. Seconds are
// negative once the set time has passed.
struct LeftCase {
  const char* name;
  const char* hour;
  const char* minute;
  QTime now;
  qint64 seconds;
  const char* text;
};
class TimeLeft : public ::testing::TestWithParam<LeftCase> {};

TEST_P(TimeLeft, CountsToTheSetMinutesSecondZero) {
  const LeftCase& c = GetParam();
  const qint64 left = timeLeft(QString::fromUtf8(c.hour), QString::fromUtf8(c.minute), c.now);
  EXPECT_EQ(left, c.seconds);
  EXPECT_EQ(countdownText(left), QString::fromUtf8(c.text));
}

// For 14:35 seen at 13:29:30, 52500 less 48570 seconds leaves 3930, which is 1:05:30. Hours of 24
// and more count on from today's midnight. A fractional difference in hours is cut toward zero:
// 9.5 less 8 gives 1, and 9.5 less 10 gives 0. Cells without a number count as 0, and milliseconds
// are ignored.
const LeftCase kLeftCases[] = {
    {"OneSecondBefore", "9", "05", QTime(9, 4, 59), 1, "0:00:01"},
    {"AtSecondZero", "9", "05", QTime(9, 5, 0, 990), 0, "0:00:00"},
    {"OneSecondAfter", "9", "05", QTime(9, 5, 1), -1, "-0:00:01"},
    {"HoursAndMinutes", "14", "35", QTime(13, 29, 30), 3930, "1:05:30"},
    {"FiveMinutesPast", "9", "00", QTime(9, 5), -300, "-0:05:00"},
    {"ADayAhead", "24", "00", QTime(0, 0), 86400, "24:00:00"},
    {"MoreThanADay", "25", "10", QTime(0, 0), 90600, "25:10:00"},
    {"HalfHourTruncatedUp", "9.5", "00", QTime(8, 0), 3600, "1:00:00"},
    {"HalfHourTruncatedDown", "9.5", "00", QTime(10, 0), 0, "0:00:00"},
    {"EmptyCellsAtMidnight", "", "", QTime(0, 0, 0, 500), 0, "0:00:00"},
    {"NoNumber", "nine", "x", QTime(1, 0), -3600, "-1:00:00"},
    {"FarTime", "99999", "00", QTime(9, 0), 359964000, "99990:00:00"},
    {"FullWidthDigits", "１０", "００", QTime(9, 0), 3600, "1:00:00"},
};
INSTANTIATE_TEST_SUITE_P(Cases, TimeLeft, ::testing::ValuesIn(kLeftCases), test::CaseName());

// Four hundred nines exceed the range of a double. Hour and minute have opposite signs here, so
// the two could cancel out or give no number at all; the hour's sign must decide the result.
TEST(TimeLeft, HoldsHugeCellsWithinRangeAndNeverAtZero) {
  const QString huge(400, QLatin1Char('9'));
  const qint64 ahead = timeLeft(huge, QStringLiteral("-") + huge, QTime(9, 0));
  EXPECT_GT(ahead, 0);
  EXPECT_LT(timeLeft(QStringLiteral("-") + huge, huge, QTime(9, 0)), 0);
  EXPECT_FALSE(countdownText(ahead).isEmpty());
}

// The hour is read as a number and loses its leading zero, while the minute is appended as text.
// So 9 and 05 give 905 but 9 and 5 give 95, and an hour of 9.5 with 00 becomes 9.500.
TEST(TimeNumber, JoinsTheHoursValueToTheMinuteCellAsWritten) {
  EXPECT_EQ(timeNumberText(u"9", u"05"), "905");
  EXPECT_EQ(timeNumberText(u"9", u"5"), "95");
  EXPECT_EQ(timeNumberText(u"09", u"05"), "905");
  EXPECT_EQ(timeNumberText(u"", u""), "0");
  EXPECT_EQ(timeNumberText(u"24", u"00"), "2400");
  EXPECT_EQ(timeNumberText(u"9.5", u"00"), "9.500");
}

}  // namespace
}  // namespace vemra
