#pragma once

#include "platform/clock.h"

#include <QString>

// The texts the clock writes. Every form is fixed here, with the weekday names
// spelt out, so that neither the desktop's locale nor its short formats change what
// the window shows.
namespace vemra {

// "hhnn", the working cell TIM: 0905 at 9:05.
QString hourMinuteDigits(QTime time);
// "yyyymmdd", the working cell DD1: 20240305.
QString dateDigits(QDate date);

// 12-hour clock, hour 01 to 12 (12 for both midnight and noon): 01:05:07(PM).
QString twelveHourTime(QTime time);
// 24-hour clock: 13:05:07.
QString twentyFourHourTime(QTime time);
// 2024/03/05(Tuesday).
QString englishDate(QDate date);
// 2024年03月05日(火曜日).
QString japaneseDate(QDate date);

// The caption of the minimised window, a short date, "/" and the time:
// 2024/03/05/13:05:07.
QString minimisedCaption(const Moment& now);

}  // namespace vemra
