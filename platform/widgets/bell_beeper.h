#pragma once

#include "platform/beeper.h"

#include <QtGlobal>

#include <functional>

namespace vemra {

// Qt's bell: one ring per burst of beep calls (the calls of one clock second), and
// none for a time number of 0.
class BellBeeper final : public Beeper {
 public:
  // `secondOf` tells the clock second a call belongs to, so that the calls of one
  // second ring once.
  explicit BellBeeper(std::function<qint64()> secondOf);
  void beep(int timeIndex, double timeNumber) override;

 private:
  std::function<qint64()> secondOf_;
  qint64 lastSecond_ = -1;
};

}  // namespace vemra
