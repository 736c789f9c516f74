#pragma once

#include <QString>
#include <QStringView>
#include <QTime>

// The arithmetic of a schedule time: its time number and the seconds left until it.
namespace vemra {

// The numeric value of the hour cell in its shortest form, followed by the minute
// cell's text unchanged: "9" and "05" give "905", "9" and "5" give "95" (so a one-digit
// minute compares like 0:95), empty cells give "0".
QString timeNumberText(QStringView hourCell, QStringView minuteCell);

// Signed seconds from `now` to the cells' hour and minute at second 00; zero exactly
// during that second.
qint64 timeLeft(QStringView hourCell, QStringView minuteCell, QTime now);

// The countdown's text: hours without leading zero, minutes and seconds with two
// digits (1:05:30, 0:00:00).
QString countdownText(qint64 secondsLeft);

}  // namespace vemra
