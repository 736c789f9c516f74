#include "app/command_line.h"

#include "platform/calendar_source.h"

#include <QCommandLineParser>
#include <QDir>

#include <algorithm>
#include <cstring>

namespace vemra {
namespace {

constexpr char kCalendarOption[] = "--calendar";
constexpr std::size_t kCalendarOptionLength = sizeof kCalendarOption - 1;

void hideIfAddress(char* value) {
  if (!isCalendarAddress(QString::fromLocal8Bit(value))) return;
  const std::size_t length = std::strlen(value);
  const std::size_t shown = std::min(length, sizeof kHiddenAddress - 1);
  std::memcpy(value, kHiddenAddress, shown);
  std::memset(value + shown, 0, length - shown);
}

}  // namespace

CommandLine parseCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Vemra: a desktop clock that counts down to the day's schedule."));
  const QCommandLineOption help = parser.addHelpOption();
  const QCommandLineOption version = parser.addVersionOption();
  const QCommandLineOption calendar(
      QStringLiteral("calendar"),
      QStringLiteral("Follow a calendar (an iCalendar file, or an https, http or webcal "
                     "address): today's timed events fill the window at start-up, at "
                     "midnight and when the calendar changes. Give it once for each "
                     "calendar; the events of all are merged. Declined and free events are "
                     "left out (see the calendar menu's settings); a day of more than five "
                     "shows the five next, and Ctrl+J joins the meeting running or next. "
                     "The calendars given replace "
                     "those remembered for later runs; without --calendar the remembered "
                     "ones are followed, and --calendar \"\" forgets them all."),
      QStringLiteral("source"));
  parser.addOption(calendar);
  const QCommandLineOption status(
      QStringLiteral("status"),
      QStringLiteral("Print the running Vemra's next time in one line (\"朝会 9:05 まで 12分\") "
                     "and end; needs no display. Exit status 3, after a line that says so, "
                     "when no Vemra runs in this session."));
  const QCommandLineOption json(
      QStringLiteral("json"),
      QStringLiteral("With --status: print the line as a panel's JSON (text, tooltip, class, "
                     "percentage)."));
  const QCommandLineOption follow(
      QStringLiteral("follow"),
      QStringLiteral("With --status: keep running and print a line at each change, and when "
                     "Vemra ends or starts again."));
  parser.addOptions({status, json, follow});
  parser.addPositionalArgument(
      QStringLiteral("file"),
      QStringLiteral("A schedule file to open at start-up, as if typed into the box of "
                     "\"ファイルの保存又は開く\"."),
      QStringLiteral("[file]"));

  CommandLine result;
  const QString program = arguments.isEmpty() ? QStringLiteral("vemra") : arguments.first();
  if (!parser.parse(arguments)) {
    result.action = CommandLine::Action::Error;
    result.text = QStringLiteral("%1: %2\n").arg(program, parser.errorText());
    return result;
  }
  if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
    result.action = CommandLine::Action::Help;
    result.text = parser.helpText();
    return result;
  }
  if (parser.isSet(version)) {
    result.action = CommandLine::Action::Version;
    result.text = QStringLiteral("Vemra %1\n").arg(QStringLiteral(VEMRA_VERSION));
    return result;
  }
  const QStringList files = parser.positionalArguments();
  if (parser.isSet(status) || parser.isSet(json) || parser.isSet(follow)) {
    if (!parser.isSet(status) || !files.isEmpty() || parser.isSet(calendar)) {
      result.action = CommandLine::Action::Error;
      result.text = QStringLiteral("%1: --status takes only --json and --follow\n").arg(program);
      return result;
    }
    result.action = CommandLine::Action::Status;
    result.json = parser.isSet(json);
    result.follow = parser.isSet(follow);
    return result;
  }
  if (files.size() > 1) {
    result.action = CommandLine::Action::Error;
    result.text =
        QStringLiteral("%1: one schedule file at most, not %2\n").arg(program).arg(files.size());
    return result;
  }
  if (!files.isEmpty()) result.fileName = files.first();
  if (parser.isSet(calendar)) result.calendars = parser.values(calendar);
  return result;
}

// Follows the parser's reading of the arguments: "--calendar" takes the next argument
// as its value whatever it is, "--calendar=" the rest of its own, and after "--" all
// are file names.
void hideCalendarAddresses(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    char* const argument = argv[i];
    if (std::strcmp(argument, "--") == 0) return;
    if (std::strcmp(argument, kCalendarOption) == 0) {
      if (i + 1 < argc) hideIfAddress(argv[++i]);
    } else if (std::strncmp(argument, kCalendarOption, kCalendarOptionLength) == 0 &&
               argument[kCalendarOptionLength] == '=') {
      hideIfAddress(argument + kCalendarOptionLength + 1);
    }
  }
}

QString workingDirectoryFor(const QString& current, const QString& home) {
  // Cleaning first lets other spellings of the root, such as "/usr/..", count as "/". With no home
  // known, the current directory stays.
  if (QDir::cleanPath(current) == QStringLiteral("/") && !home.isEmpty()) return home;
  return current;
}

}  // namespace vemra
