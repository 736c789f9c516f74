#pragma once

#include <QString>

// Today's date in the forms the dialog puts into its boxes and the date key, always
// read from the program's clock.
namespace vemra {

class Clock;

QString todayYear(const Clock& clock);   // "yyyy": 2026
QString todayMonth(const Clock& clock);  // "mm": 04
QString todayDay(const Clock& clock);    // "dd": 05
QString todayKey(const Clock& clock);    // "yyyymmdd": 20260405

}  // namespace vemra
