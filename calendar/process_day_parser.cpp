#include "calendar/process_day_parser.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace vemra {
namespace {

DayEvents failedDay(CalendarReadError error) {
  DayEvents events;
  events.error = error;
  return events;
}

}  // namespace

ProcessDayParser::ProcessDayParser(QString program, QStringList arguments,
                                   std::chrono::milliseconds budget)
    : children_(std::move(program), std::move(arguments),
                {QString::fromLatin1(kDayChildVariable) + QStringLiteral("=1")}),
      budget_(budget) {}

QString ProcessDayParser::runningProgram() {
  const QString self = QStringLiteral("/proc/self/exe");
  if (QFileInfo::exists(self)) return self;
  return QCoreApplication::applicationFilePath();
}

void ProcessDayParser::parse(const QByteArray& ics, QDate day, const QTimeZone& zone, Done done) {
  if (ics.size() > kMaxCalendarBytes) {
    // Refused whole, as eventsOfDay refuses it, without a child.
    QMetaObject::invokeMethod(
        &context_, [done = std::move(done)] { done(failedDay(CalendarReadError::TooLarge)); },
        Qt::QueuedConnection);
    return;
  }
  ChildRun::Limits limits;
  limits.budget = budget_;
  limits.maxOutput = maxDayAnswerBytes();
  children_.run(dayRequestPieces(ics, day, zone), limits,
                [done = std::move(done)](const ChildAnswer& answer) {
                  const std::optional<DayEvents> events =
                      answer.ok() ? readDayAnswer(answer.output) : std::nullopt;
                  done(events ? *events : failedDay(CalendarReadError::TooComplex));
                });
}

}  // namespace vemra
