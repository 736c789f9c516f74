#include "platform/desktop/alert_gate.h"

namespace vemra {

bool AlertGate::admit(qint64 second, double timeNumber) {
  // A 0 call does not use up its second: a real time at zero in the same second still
  // sounds.
  if (timeNumber == 0.0) return false;
  if (second == lastSecond_) return false;
  lastSecond_ = second;
  return true;
}

}  // namespace vemra
