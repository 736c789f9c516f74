#pragma once

#include "platform/posix_file_layer.h"
#include "platform/services.h"
#include "platform/settings.h"
#include "tests/support/fake_beeper.h"
#include "tests/support/fake_calendar_source.h"
#include "tests/support/fake_clock.h"
#include "tests/support/fake_day_parser.h"
#include "tests/support/fake_link_opener.h"
#include "tests/support/faulty_file_layer.h"
#include "tests/support/scripted_file_chooser.h"
#include "tests/support/scripted_prompter.h"

#include <QTemporaryDir>

namespace vemra::test {

// The fakes of every service, ready to be handed to a ProgramModel or Application.
// Files are real, in a fresh temporary directory that is the layer's working
// directory, and fail on command through `files`. Calendars come from a source and
// a day parser that answer when the test says so, file dialogs from a script.
struct TestServices {
  FakeClock clock;
  ScriptedPrompter prompter;
  FakeBeeper beeper;
  FakeNotifier notifier;
  MemorySettings settings;
  QTemporaryDir dir;
  PosixFileLayer realFiles{dir.path()};
  FaultyFileLayer files{realFiles};
  FakeCalendarSource calendars;
  FakeDayParser dayParser;
  ScriptedFileChooser fileChooser;
  FakeLinkOpener links;

  Services services() {
    return Services{clock,    prompter, beeper,     notifier,   files,
                    settings, links,    &calendars, &dayParser, &fileChooser};
  }
  // A path inside the temporary directory.
  QString path(const QString& name) const { return dir.filePath(name); }
};

}  // namespace vemra::test
