#pragma once

#include "platform/notifier.h"

#include <QString>

// What a desktop notice of a time reached says.
namespace vemra {

// The notice's title: the slot's name, or "日程" and the slot's number when it has none.
QString noticeSummary(const TimeReached& reached);
// The notice's text: "開始 9:05" or "終了 10:00".
QString noticeBody(const TimeReached& reached);

}  // namespace vemra
