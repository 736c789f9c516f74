#pragma once

#include "platform/calendar_source.h"
#include "platform/file_layer.h"

#include <QDate>
#include <QDateTime>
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

// The main window's calendar menu: the first line, the state of every calendar
// followed at a glance. `failed` and `waiting` of `count` calendars; `lastRead` the
// latest good reading among them (invalid: none known). Times on another day than
// `today` carry their date.
QString menuState(int count, int failed, int waiting, const QDateTime& lastRead, QDate today);

// The calendars dialog.
QString settingsTitle();
QString settingsDescription();
QString summaryDescription();
QString sourceHeader();
QString stateHeader();
QString listName();
QString listDescription();
QString addFileButton();
QString addFileDescription();
QString addAddressButton();
QString addAddressDescription();
QString removeButton();
QString removeDescription();
QString readAllButton();
QString readAllDescription();
QString closeButton();
QString closeDescription();
QString addFileTitle();
QString addAddressTitle();
QString removeQuestion(const QString& source);
// One calendar's state in its row. A reading under way:
QString waitingState();
// The last reading was good, at `readAt`, and gave `eventsToday` timed events; the
// count is told only of a reading made today, since it was that day's.
QString readState(const QDateTime& readAt, int eventsToday, QDate today);
// The readings of `source` fail since `since`; `failure` is the notice's message, whose
// leading "name: " the row leaves out (the row shows the name beside it). A good
// reading before (`readAt` valid) still holds its events.
QString failedState(const QString& source, const QString& failure, const QDateTime& since,
                    const QDateTime& readAt, QDate today);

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
