#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>

#include <chrono>

// For tests of real asynchronous work (files, sockets, processes): runs the event loop
// until `done` holds or the deadline passes, and says whether it holds.
namespace vemra::test {

template <typename Done>
bool waitFor(Done done, std::chrono::milliseconds limit = std::chrono::seconds(15)) {
  QDeadlineTimer deadline(limit);
  while (!done() && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
  return done();
}

}  // namespace vemra::test
