// The line `vemra --status` prints, as text and in a panel's JSON form, for each
// kind of day: a start or an end next, hours away, no name, all come, no day, no Vemra.
#include "app/status_text.h"

#include "tests/support/case_name.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace vemra {
namespace {

const std::vector<SlotTimes> kSlots{{1, "朝会", "9:05", "9:30", true},
                                    {2, "", "10:00", "11:00", false}};

DayState withNext(NextTime next) { return DayState{true, kSlots, std::move(next)}; }

struct Case {
  const char* name;
  std::optional<DayState> day;
  const char* text;
  const char* tooltip;
  const char* className;
  int percentage;
};

class StatusLine : public ::testing::TestWithParam<Case> {};

TEST_P(StatusLine, SaysTheNextTimeInBothForms) {
  const Case& c = GetParam();
  EXPECT_EQ(statusLine(c.day, StatusForm::Text), QString::fromUtf8(c.text));

  const QString json = statusLine(c.day, StatusForm::Json);
  EXPECT_FALSE(json.contains(QLatin1Char('\n'))) << "one line: " << json.toStdString();
  QJsonParseError error{};
  const QJsonObject object = QJsonDocument::fromJson(json.toUtf8(), &error).object();
  ASSERT_EQ(error.error, QJsonParseError::NoError) << json.toStdString();
  EXPECT_EQ(object.keys(), (QStringList{"class", "percentage", "text", "tooltip"}));
  EXPECT_EQ(object.value("text").toString(), QString::fromUtf8(c.text));
  EXPECT_EQ(object.value("tooltip").toString(), QString::fromUtf8(c.tooltip));
  EXPECT_EQ(object.value("class").toString(), QString::fromUtf8(c.className));
  EXPECT_EQ(object.value("percentage").toInt(-1), c.percentage);
}

const char kDayTooltip[] = "朝会 9:05〜9:30（終了）\n10:00〜11:00";

const Case kCases[] = {
    {"start", withNext({1, "朝会", false, "9:05", 12}), "朝会 9:05 まで 12分", kDayTooltip, "start",
     80},
    {"end", withNext({1, "朝会", true, "9:30", 25}), "朝会 9:30 終了まで 25分", kDayTooltip, "end",
     58},
    {"soon", withNext({1, "朝会", false, "9:05", 5}), "朝会 9:05 まで 5分", kDayTooltip, "soon",
     91},
    {"last_minute", withNext({1, "朝会", true, "9:30", 1}), "朝会 9:30 終了まで 1分", kDayTooltip,
     "soon", 98},
    {"just_beyond_soon", withNext({1, "朝会", false, "9:05", 6}), "朝会 9:05 まで 6分", kDayTooltip,
     "start", 90},
    {"an_hour", withNext({2, "", false, "10:00", 60}), "10:00 まで 1時間", kDayTooltip, "start", 0},
    {"hours_and_minutes", withNext({2, "", true, "11:00", 185}), "11:00 終了まで 3時間5分",
     kDayTooltip, "end", 0},
    {"all_come", DayState{true, kSlots, std::nullopt}, "本日の予定は終了", kDayTooltip, "done", 0},
    {"no_day", DayState{}, "予定なし", "予定なし", "none", 0},
    {"no_vemra", std::nullopt, "Vemra 未起動", "Vemra 未起動", "absent", 0},
};
INSTANTIATE_TEST_SUITE_P(Status, StatusLine, ::testing::ValuesIn(kCases), test::CaseName{});

}  // namespace
}  // namespace vemra
