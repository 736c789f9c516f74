// The command line: --help, --version, one optional schedule file, and the working
// directory a launcher leaves.
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace vemra {
namespace {

using Action = CommandLine::Action;

// One command line and what it must parse to. The arguments include the program's name first, as
// the system passes them.
struct Case {
  const char* name;
  QStringList arguments;
  Action action;
  QString fileName;
};

TEST(CommandLineTest, ParsesEachForm) {
  // Two rows settle what wins: after "--" even "--help" is a file name, while a help option beside
  // a file drops the file and leaves the name empty.
  const Case cases[] = {
      {"nothing", {"vemra"}, Action::Run, {}},
      {"a file", {"vemra", "plan.dat"}, Action::Run, "plan.dat"},
      {"a file as typed, spaces and case kept", {"vemra", " plan.dat"}, Action::Run, " plan.dat"},
      {"a path", {"vemra", "/tmp/x/PLAN"}, Action::Run, "/tmp/x/PLAN"},
      {"a file after --", {"vemra", "--", "--help"}, Action::Run, "--help"},
      {"help", {"vemra", "--help"}, Action::Help, {}},
      {"short help", {"vemra", "-h"}, Action::Help, {}},
      {"help with the toolkit's options", {"vemra", "--help-all"}, Action::Help, {}},
      {"help beside a file", {"vemra", "plan.dat", "--help"}, Action::Help, {}},
      {"version", {"vemra", "--version"}, Action::Version, {}},
      {"short version", {"vemra", "-v"}, Action::Version, {}},
      {"unknown option", {"vemra", "--bogus"}, Action::Error, {}},
      {"two files", {"vemra", "a.dat", "b.dat"}, Action::Error, {}},
  };
  for (const Case& c : cases) {
    // Adds the row's name to a failure message, since the rows share the same checks.
    SCOPED_TRACE(c.name);
    const CommandLine parsed = parseCommandLine(c.arguments);
    EXPECT_EQ(parsed.action, c.action);
    EXPECT_EQ(parsed.fileName, c.fileName);
    // Text is there exactly when the program does not run: the help, the version or the error
    // message.
    EXPECT_EQ(parsed.text.isEmpty(), c.action == Action::Run);
  }
}

TEST(CommandLineTest, HelpNamesTheFileAndVersionTheRelease) {
  const CommandLine help = parseCommandLine({"vemra", "--help"});
  EXPECT_TRUE(help.text.contains("--version"));
  EXPECT_TRUE(help.text.contains("[file]"));
  EXPECT_TRUE(help.text.contains(QStringLiteral("ファイルの保存又は開く")));
  // The version comes from the build's macro, and the text ends with its own line break.
  EXPECT_EQ(parseCommandLine({"vemra", "--version"}).text,
            QStringLiteral("Vemra %1\n").arg(QStringLiteral(VEMRA_VERSION)));
  const CommandLine bad = parseCommandLine({"vemra", "--bogus"});
  // The error begins with the program's name, as is usual on a terminal, and names the option that
  // was not understood.
  EXPECT_TRUE(bad.text.startsWith("vemra: ")) << bad.text.toStdString();
  EXPECT_TRUE(bad.text.contains("bogus")) << bad.text.toStdString();
}

TEST(CommandLineTest, CalendarIsGivenForgottenOrLeftUnset) {
  struct Row {
    const char* name;
    QStringList arguments;
    // Unset and empty are different orders here: nullopt leaves the remembered calendar alone, an
    // empty text forgets it.
    std::optional<QString> calendar;
    QString fileName;
  };
  // Both spellings are covered, the value as the next argument and after an equals sign. Neither
  // may swallow the schedule file that follows.
  const Row rows[] = {
      {"not given", {"vemra", "plan.dat"}, std::nullopt, "plan.dat"},
      {"an address",
       {"vemra", "--calendar", "webcal://example.org/a.ics"},
       QString("webcal://example.org/a.ics"),
       {}},
      {"a file beside a schedule file",
       {"vemra", "--calendar=work.ics", "plan.dat"},
       QString("work.ics"),
       "plan.dat"},
      {"empty: forget it", {"vemra", "--calendar", ""}, QString(""), {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const CommandLine parsed = parseCommandLine(r.arguments);
    EXPECT_EQ(parsed.action, Action::Run);
    // The optional tells unset from empty, but a null QString and an empty one compare as equal.
    EXPECT_EQ(parsed.calendar, r.calendar);
    EXPECT_EQ(parsed.fileName, r.fileName);
  }
  // The option without a value is an error and does not count as empty, so a forgotten argument
  // cannot drop the remembered calendar.
  EXPECT_EQ(parseCommandLine({"vemra", "--calendar"}).action, Action::Error);
  EXPECT_TRUE(parseCommandLine({"vemra", "--help"}).text.contains("--calendar"));
}

TEST(CommandLineTest, OnlyTheRootDirectoryBecomesHome) {
  EXPECT_EQ(workingDirectoryFor("/", "/home/ann"), "/home/ann");
  // A doubled slash is the root directory as well, so comparing with "/" alone would not do.
  EXPECT_EQ(workingDirectoryFor("//", "/home/ann"), "/home/ann");
  EXPECT_EQ(workingDirectoryFor("/tmp", "/home/ann"), "/tmp");
  EXPECT_EQ(workingDirectoryFor("/home/ann/plans", "/home/ann"), "/home/ann/plans");
  // Without a home there is nowhere better to go.
  EXPECT_EQ(workingDirectoryFor("/", ""), "/");
}

}  // namespace
}  // namespace vemra
