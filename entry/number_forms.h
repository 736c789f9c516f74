#pragma once

#include <QString>
#include <QStringView>

// How the dialog writes numbers: into the hidden date copies and the main window's
// hour and minute cells. Every box is read by its numeric value, which never fails.
namespace vemra {

// A value as a plain decimal number with a "0" in front when it is 9 or less: 7
// gives "07", 12 gives "12", and, since the bound is only from above, -3 gives
// "0-3" and 0.5 gives "00.5". The month and day copies and the minute cells take
// this form.
QString zeroLed(double value);

// The hour cell for an hour box: its value as a plain number, "0" when the box holds
// none ("", " ", letters). "09" gives "9", "9.5" stays "9.5".
QString hourCellText(QStringView box);

// The minute cell for a minute box: zeroLed of its value, "00" when the value is 0.
QString minuteCellText(QStringView box);

}  // namespace vemra
