// A Vemra without widgets over the real store and file layer, driven by steps on
// its command line, for tests that kill it, run it as another user, or wait for it
// with a deadline. Each box it shows is written as a line on standard output.
//
//   store_driver DIRECTORY STEP...
//     type:NAME          the next input box gets NAME and OK (with none queued: Cancel)
//     answer:ok|cancel   how the message boxes that follow are answered (ok at first)
//     run:CONTROL        runs the command of a menu item or button ("MNUA(0)")
//     repeat:N:CONTROL   runs it N times
//     show:ITEM          shows a menu item, as the program would have by then
//     cell:POS:TEXT      puts TEXT into the window's cell POS, as the entry dialog would
//     mark               writes a byte to descriptor 3, when it is open
// At the end it writes "state", the record count, the current record and whether a
// file is open.
#include "app/program.h"
#include "main_window/main_window.h"
#include "platform/link_opener.h"
#include "platform/posix_file_layer.h"
#include "platform/settings.h"
#include "store/schedule_store.h"
#include "tests/hardening/answering_prompter.h"
#include "tests/support/fake_beeper.h"
#include "tests/support/fake_clock.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

using namespace vemra;

bool startsWith(const char* text, const char* prefix, const char** rest) {
  const size_t n = std::strlen(prefix);
  if (std::strncmp(text, prefix, n) != 0) return false;
  *rest = text + n;
  return true;
}

// One step; false when it is not understood.
bool runStep(const char* step, ProgramModel& program, test::AnsweringPrompter& prompter) {
  const char* rest = nullptr;
  if (startsWith(step, "type:", &rest)) {
    prompter.typeName(QString::fromUtf8(rest));
  } else if (startsWith(step, "answer:", &rest)) {
    if (std::strcmp(rest, "ok") == 0)
      prompter.setAnswer(Answer::Ok);
    else if (std::strcmp(rest, "cancel") == 0)
      prompter.setAnswer(Answer::Cancel);
    else
      return false;
  } else if (startsWith(step, "run:", &rest)) {
    program.run(QString::fromUtf8(rest));
  } else if (startsWith(step, "repeat:", &rest)) {
    char* control = nullptr;
    const long times = std::strtol(rest, &control, 10);
    if (*control != ':') return false;
    const QString name = QString::fromUtf8(control + 1);
    for (long i = 0; i < times; ++i) program.run(name);
  } else if (startsWith(step, "show:", &rest)) {
    program.main().menuItem(QString::fromUtf8(rest)).setVisible(true);
  } else if (startsWith(step, "cell:", &rest)) {
    char* text = nullptr;
    const long pos = std::strtol(rest, &text, 10);
    if (*text != ':' || pos < 0 || pos >= kCellCount) return false;
    program.main().cell(static_cast<int>(pos)).setCaption(QString::fromUtf8(text + 1));
  } else if (std::strcmp(step, "mark") == 0) {
    const char byte = 'm';
    // No reader (descriptor 3 not open) is no error: the mark is only for a watcher.
    [[maybe_unused]] const ssize_t written = ::write(3, &byte, 1);
  } else {
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s DIRECTORY STEP...\n", argv[0]);
    return 2;
  }
  test::FakeClock clock;
  test::AnsweringPrompter prompter(stdout);
  test::FakeBeeper beeper;
  test::FakeNotifier notifier;
  MemorySettings settings;
  PosixFileLayer files(QString::fromUtf8(argv[1]));
  NoLinkOpener links;
  ProgramModel program(Services{clock, prompter, beeper, notifier, files, settings, links});
  for (int i = 2; i < argc; ++i) {
    if (!runStep(argv[i], program, prompter)) {
      std::fprintf(stderr, "store_driver: step not understood: %s\n", argv[i]);
      return 2;
    }
    std::fflush(stdout);
  }
  std::printf("state\t%lld\t%lld\t%d\n", static_cast<long long>(program.store().recordCount()),
              static_cast<long long>(program.store().currentRecord()),
              program.store().fileNumber() != 0 ? 1 : 0);
  return 0;
}
