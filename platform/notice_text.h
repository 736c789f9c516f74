#pragma once

#include "platform/notifier.h"

#include <QString>

// What a desktop notice of a time says.
namespace vemra {

// The notice's title: the slot's name, or "日程" and the slot's number when it has none;
// for a reminder, the whole reminder ("あと5分: 朝会（開始 9:05）").
QString noticeSummary(const TimeReached& reached);
// The notice's text: "開始 9:05" or "終了 10:00"; told late, "開始 9:05（3分遅れ）"
// (seconds below a minute: "開始 9:05（3秒遅れ）"); told again, "開始 9:05（再通知）";
// for a reminder, nothing (its title says it all).
QString noticeBody(const TimeReached& reached);

// The notice of times that passed while the program could not run.
QString missedSummary();
QString missedBody(int count);

// The action that asks for a start time's notice again five minutes later.
QString snoozeActionText();
// The action that joins the meeting of a start time's notice or reminder.
QString joinActionText();

}  // namespace vemra
