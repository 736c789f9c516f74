/*
 * Gives the local date and time, both taken from one reading so that midnight cannot split them.
 */
#include "platform/clock.h"

#include <QDateTime>

namespace vemra {

Moment SystemClock::now() const {
  const QDateTime now = QDateTime::currentDateTime();
  return Moment{now.date(), now.time()};
}

}  // namespace vemra
