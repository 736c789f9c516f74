#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What the program was asked to do on its command line.
namespace vemra {

struct CommandLine {
  enum class Action { Run, Help, Version, Error };
  Action action = Action::Run;
  // The schedule file to open at start-up, as typed; empty for none.
  QString fileName;
  // --calendar: the calendar to follow from now on (a file or an address), empty to
  // follow none; unset when the option was not given.
  std::optional<QString> calendar;
  // What to print for Help and Version (standard output) and Error (standard error).
  QString text;
};

// Parses `arguments` (the program's name first): --help, --version, --calendar and at
// most one schedule file name.
CommandLine parseCommandLine(const QStringList& arguments);

// The directory the program works in: a launcher may start it in the root
// directory, where bare file names would land where the user never finds them (and
// may not write), so "/" becomes the home directory; any other stays.
QString workingDirectoryFor(const QString& current, const QString& home);

}  // namespace vemra
