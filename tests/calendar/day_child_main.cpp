// The day parser's child in the tests, which are not the program: runDayChild as the
// program's hidden mode runs it. Its other modes behave as a broken child might, for
// the parent's side: it hangs without using the processor, crashes, floods its output,
// answers garbage, fails, or quits without reading its input.
#include "calendar/day_child.h"

#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace {

void drainInput() {
  char buffer[4096];
  while (::read(STDIN_FILENO, buffer, sizeof buffer) > 0) {
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], vemra::kDayChildArgument) == 0) {
    const char* mode = argv[2];
    if (std::strcmp(mode, "quit") == 0) return 0;  // without reading its input
    drainInput();
    if (std::strcmp(mode, "hang") == 0) {
      for (;;) ::pause();
    }
    if (std::strcmp(mode, "crash") == 0) std::raise(SIGSEGV);
    if (std::strcmp(mode, "flood") == 0) {
      static const char block[4096] = {};
      for (;;)
        if (::write(STDOUT_FILENO, block, sizeof block) < 0) return 1;
    }
    if (std::strcmp(mode, "garbage") == 0) {
      std::fputs("VMDA but not an answer", stdout);
      return 0;
    }
    if (std::strcmp(mode, "fail") == 0) return 3;
    return 64;
  }
  if (vemra::isDayChild(argc, argv)) return vemra::runDayChild();
  return 64;
}
