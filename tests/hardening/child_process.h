#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace vemra::test {

using Deadline = std::chrono::steady_clock::time_point;

// A program started by fork and exec, with its standard output on a pipe (or thrown
// away) and a mark pipe on its descriptor 3, where it writes a byte at each moment
// the test waits for. Every wait has a deadline; a child still running when the
// object goes is killed.
class ChildProcess {
 public:
  struct Exit {
    bool finished = false;  // false: the deadline passed and the child was killed
    bool killed = false;    // ended by SIGKILL
    int code = -1;          // the exit code when it exited
    std::string output;     // what it wrote to its standard output
  };

  ChildProcess(const std::vector<std::string>& argv, bool captureOutput);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  // Waits for the next mark byte; false when the deadline passed or the child closed
  // the pipe first.
  bool waitForMark(Deadline deadline);
  void kill();
  // Waits for the child to end, reading its output meanwhile; kills it at the deadline.
  Exit wait(Deadline deadline);

 private:
  pid_t pid_ = -1;
  int output_ = -1;
  int marks_ = -1;
};

// Runs a program to its end (or its deadline) and returns how it ended.
ChildProcess::Exit runToEnd(const std::vector<std::string>& argv, Deadline deadline);

}  // namespace vemra::test
