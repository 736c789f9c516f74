#pragma once

#include "platform/calendar_source.h"
#include "platform/file_layer.h"

#include <QDate>
#include <QString>

// Every text the calendar shows to the person, in boxes and in notices: the readings'
// failures, the import's and export's boxes, the follower's notice.
namespace vemra {

// Why `reading` failed, in a sentence naming the shown source (shownCalendarSource).
QString calendarReadMessage(const CalendarReading& reading, const QString& source);

namespace calendar_text {

// The title of the calendar's boxes.
QString title();
// The notice of a followed calendar that could not be read.
QString notReadTitle();

// The entry dialog's calendar menu.
QString importFileTitle();
QString addressPrompt();
QString importAddressTitle();
QString exportFileTitle();
QString fileFilter();
QString exportFileName(QDate day);
QString noTimedEvents(QDate day);
QString someLeftOut(QDate day, int taken, int leftOut);
QString nothingToExport(QDate day);

// The export's boxes.
QString refusedLinkText(const QString& link);
QString danglingLinkText(const QString& link, const QString& missing);
QString notAFileText(const QString& target);
QString replaceText(const QString& path, const QString& target, bool throughLink);
// A failure before the rename: nothing of the old file has changed.
QString notWrittenText(const QString& target, FileError error, bool existed);
// The new file is in place, but its name may not survive a power loss.
QString unflushedText(const QString& target, FileError error);

}  // namespace calendar_text
}  // namespace vemra
