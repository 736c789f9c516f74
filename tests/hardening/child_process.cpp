/*
 * Starts a program by fork and exec, talks to it through pipes and reaps it. pid_ is the shared
 * state: it stays at or below zero when a pipe or the fork fails, and wait() sets it back to -1
 * once it has reaped the child, so kill(), wait() and the destructor act only on a positive pid_.
 * Marks are to be read before wait(), which goes on until the child has ended or the deadline
 * kills it.
 */
#include "tests/hardening/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace vemra::test {
namespace {

int millisecondsUntil(Deadline deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - std::chrono::steady_clock::now());
  // A passed deadline becomes 0, because poll takes a negative timeout as no limit. The cast drops
  // fractions, so 0.9 ms left also gives 0.
  return left.count() < 0 ? 0 : static_cast<int>(left.count());
}

void closeIfOpen(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, bool captureOutput) {
  int out[2] = {-1, -1};
  int mark[2] = {-1, -1};
  if ((captureOutput && ::pipe2(out, O_CLOEXEC) != 0) || ::pipe2(mark, O_CLOEXEC) != 0) return;
  // Everything the child needs is made before the fork: after it only calls that
  // are safe in a copy of a process with threads.
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const int devNull = captureOutput ? -1 : ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  pid_ = ::fork();
  if (pid_ == 0) {
    ::dup2(captureOutput ? out[1] : devNull, 1);
    ::dup2(mark[1], 3);
    ::execv(args[0], args.data());
    ::_exit(127);
  }
  if (devNull >= 0) ::close(devNull);
  // The parent gives up its write ends, since a pipe reports its end only when no writer is left;
  // otherwise wait() would read on until its deadline after the child had gone.
  if (captureOutput) ::close(out[1]);
  ::close(mark[1]);
  output_ = captureOutput ? out[0] : -1;
  marks_ = mark[0];
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0) {
    kill();
    ::waitpid(pid_, nullptr, 0);
  }
  closeIfOpen(output_);
  closeIfOpen(marks_);
}

bool ChildProcess::waitForMark(Deadline deadline) {
  for (;;) {
    pollfd p{marks_, POLLIN, 0};
    const int n = ::poll(&p, 1, millisecondsUntil(deadline));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    char byte = 0;
    const ssize_t got = ::read(marks_, &byte, 1);
    if (got < 0 && errno == EINTR) continue;
    // A hang-up also wakes poll; read then gives 0 and the answer is false. Taking one byte at a
    // time leaves a second, early mark for the next call.
    return got == 1;
  }
}

void ChildProcess::kill() {
  // Without the test, a pid of -1 would send the signal to every process this user may signal.
  if (pid_ > 0) ::kill(pid_, SIGKILL);
}

ChildProcess::Exit ChildProcess::wait(Deadline deadline) {
  Exit result;
  if (pid_ <= 0) return result;
  char buffer[4096];
  // Reading comes before reaping: a child that fills the pipe would block in its write and never
  // end.
  while (output_ >= 0) {
    pollfd p{output_, POLLIN, 0};
    const int n = ::poll(&p, 1, millisecondsUntil(deadline));
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) break;  // the deadline
    const ssize_t got = ::read(output_, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      closeIfOpen(output_);
      break;
    }
    result.output.append(buffer, static_cast<size_t>(got));
  }
  // The output is closed (or thrown away): the child is ending; wait for it, with
  // the same deadline.
  int status = 0;
  for (;;) {
    const pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == pid_) break;
    if (done < 0 && errno != EINTR) return result;
    if (millisecondsUntil(deadline) == 0) {
      kill();
      ::waitpid(pid_, &status, 0);
      // The number may be reused once reaped, so it is forgotten here; finished stays false, and
      // the output read so far is returned.
      pid_ = -1;
      return result;
    }
    pollfd none{-1, 0, 0};
    ::poll(&none, 0, 1);  // a millisecond between looks: the child has no pipe left to watch
  }
  pid_ = -1;
  result.finished = true;
  result.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  // A failed exec thus gives finished with code 127, and a SIGKILL from kill() gives killed with
  // code -1.
  result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

ChildProcess::Exit runToEnd(const std::vector<std::string>& argv, Deadline deadline) {
  ChildProcess child(argv, true);
  return child.wait(deadline);
}

}  // namespace vemra::test
