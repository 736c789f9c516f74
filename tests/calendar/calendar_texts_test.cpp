// The words of the calendars' states, in the dialog's rows and the menu's first line,
// at fixed moments.
#include "calendar/calendar_texts.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vemra {
namespace {

const QDate kToday(2026, 4, 5);
QDateTime at(int hour, int minute, QDate day = kToday) { return {day, QTime(hour, minute)}; }

struct Case {
  const char* name;
  QString shown;
  QString expected;
};

TEST(CalendarStateTexts, SayEachStateWithItsTimesAndDays) {
  const QString work = u"/home/ann/work.ics"_s;
  const QString missing = u"work.ics: カレンダーが見つかりません。"_s;
  const Case cases[] = {
      {"waiting", calendar_text::waitingState(), u"読み込み中…"_s},
      {"read today", calendar_text::readState(at(9, 2), 3, kToday),
       u"9:02 に読み込み済み・今日 3 件"_s},
      {"read, nothing today", calendar_text::readState(at(23, 59), 0, kToday),
       u"23:59 に読み込み済み・今日の予定なし"_s},
      // Yesterday's count was yesterday's: not told as today's.
      {"read yesterday", calendar_text::readState(at(17, 30, kToday.addDays(-1)), 4, kToday),
       u"4月4日 17:30 に読み込み済み"_s},
      {"read last year", calendar_text::readState(at(8, 0, QDate(2025, 12, 31)), 1, kToday),
       u"2025年12月31日 8:00 に読み込み済み"_s},
      {"read, time unknown", calendar_text::readState({}, 2, kToday), u"読み込み済み"_s},
      {"failing, never read", calendar_text::failedState(work, missing, at(8, 45), {}, kToday),
       u"8:45 から読み込めません: カレンダーが見つかりません。"_s},
      {"failing after a good reading",
       calendar_text::failedState(work, missing, at(10, 15), at(9, 2), kToday),
       u"10:15 から読み込めません: カレンダーが見つかりません。(9:02 に読み込んだ予定のまま)"_s},
      {"failing since yesterday",
       calendar_text::failedState(work, missing, at(22, 0, kToday.addDays(-1)), {}, kToday),
       u"4月4日 22:00 から読み込めません: カレンダーが見つかりません。"_s},
      // A message that does not start with the calendar's name is kept whole.
      {"failing, another name",
       calendar_text::failedState(work, u"home.ics: ファイルを読めません。"_s, {}, {}, kToday),
       u"読み込めません: home.ics: ファイルを読めません。"_s},
      {"address failing",
       calendar_text::failedState(u"https://cal.example.org/private/abc/basic.ics"_s,
                                  u"cal.example.org: サーバーに接続できません。"_s, at(7, 5), {},
                                  kToday),
       u"7:05 から読み込めません: サーバーに接続できません。"_s},
      {"menu, none", calendar_text::menuState(0, 0, 0, {}, kToday), u"カレンダーはありません"_s},
      {"menu, all read", calendar_text::menuState(2, 0, 0, at(9, 2), kToday),
       u"カレンダー: 2 件、9:02 に読み込み済み"_s},
      {"menu, read yesterday",
       calendar_text::menuState(1, 0, 0, at(9, 2, kToday.addDays(-1)), kToday),
       u"カレンダー: 1 件、4月4日 9:02 に読み込み済み"_s},
      {"menu, read, time unknown", calendar_text::menuState(1, 0, 0, {}, kToday),
       u"カレンダー: 1 件、読み込み済み"_s},
      {"menu, waiting", calendar_text::menuState(3, 0, 1, at(9, 2), kToday),
       u"カレンダー: 3 件、読み込み中…"_s},
      // A failure is told before a reading under way.
      {"menu, one of three failing", calendar_text::menuState(3, 1, 1, at(9, 2), kToday),
       u"カレンダー: 3 件中 1 件を読み込めません"_s},
      {"menu, the only one failing", calendar_text::menuState(1, 1, 0, {}, kToday),
       u"カレンダー: 1 件を読み込めません"_s},
      {"menu, both failing", calendar_text::menuState(2, 2, 0, at(9, 2), kToday),
       u"カレンダー: 2 件を読み込めません"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.shown, c.expected);
  }
}

TEST(CalendarStateTexts, AskToRemoveByTheShownNameOnly) {
  EXPECT_EQ(calendar_text::removeQuestion(u"webcal://cal.example.org/private/s3cret/basic.ics"_s),
            u"cal.example.org を一覧から外しますか?その予定は時計から消えます。"_s);
}

}  // namespace
}  // namespace vemra
