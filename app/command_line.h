#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What the program was asked to do on its command line.
namespace vemra {

struct CommandLine {
  enum class Action { Run, Help, Version, Error, Status };
  Action action = Action::Run;
  // The schedule file to open at start-up, as typed; empty for none.
  QString fileName;
  // Each --calendar: the calendars to follow from now on (files or addresses), instead
  // of those remembered; one empty value alone follows none. Unset when the option was
  // not given.
  std::optional<QStringList> calendars;
  // --status: ask the running program for its day and print it (--json in a panel's
  // JSON form; --follow again at each change, until ended).
  bool json = false;
  bool follow = false;
  // What to print for Help and Version (standard output) and Error (standard error).
  QString text;
};

// Parses `arguments` (the program's name first): --help, --version, --calendar and at
// most one schedule file name; or --status with --json and --follow, which go with
// nothing else.
CommandLine parseCommandLine(const QStringList& arguments);

// What a calendar address given on the command line reads as once hidden.
inline constexpr char kHiddenAddress[] = "(address)";

// Overwrites each calendar address given with --calendar (either form) in the
// program's own argument memory, which the system shows every local user as the
// process's command line for as long as it runs, so that a secret in the address
// does not stay readable there. An address is what the program reads as one; a file
// path, the schedule file name and everything after "--" stay. The address's bytes
// become kHiddenAddress (cut to the address's length) and zeros: the memory never
// grows. QCoreApplication::arguments() reads argv afresh at each call, so the
// arguments are taken (parseCommandLine) before this.
void hideCalendarAddresses(int argc, char** argv);

// The directory the program works in: a launcher may start it in the root
// directory, where bare file names would land where the user never finds them (and
// may not write), so "/" becomes the home directory; any other stays.
QString workingDirectoryFor(const QString& current, const QString& home);

}  // namespace vemra
