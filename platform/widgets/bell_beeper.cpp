#include "platform/widgets/bell_beeper.h"

#include <QApplication>

namespace vemra {

BellBeeper::BellBeeper(std::function<qint64()> secondOf) : secondOf_(std::move(secondOf)) {}

void BellBeeper::beep(int /*timeIndex*/, double timeNumber) {
  // A time number of 0 is no time: the unset times all reach zero at midnight.
  if (timeNumber == 0.0) return;
  const qint64 second = secondOf_ ? secondOf_() : -1;
  if (second >= 0 && second == lastSecond_) return;
  lastSecond_ = second;
  QApplication::beep();
}

}  // namespace vemra
