// The command line: --help, --version, --calendar, one optional schedule file, the
// calendar address hidden from the process's arguments, and the working directory a
// launcher leaves.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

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

TEST(CommandLineTest, StatusTakesOnlyItsOwnOptions) {
  struct StatusCase {
    const char* name;
    QStringList arguments;
    Action action;
    bool json;
    bool follow;
  };
  const StatusCase cases[] = {
      {"status", {"vemra", "--status"}, Action::Status, false, false},
      {"json", {"vemra", "--status", "--json"}, Action::Status, true, false},
      {"follow", {"vemra", "--follow", "--status"}, Action::Status, false, true},
      {"both", {"vemra", "--status", "--json", "--follow"}, Action::Status, true, true},
      {"json alone", {"vemra", "--json"}, Action::Error, false, false},
      {"follow alone", {"vemra", "--follow"}, Action::Error, false, false},
      {"with a file", {"vemra", "--status", "plan.dat"}, Action::Error, false, false},
      {"with a calendar",
       {"vemra", "--status", "--calendar", "a.ics"},
       Action::Error,
       false,
       false},
      {"help first", {"vemra", "--status", "--help"}, Action::Help, false, false},
  };
  for (const StatusCase& c : cases) {
    SCOPED_TRACE(c.name);
    const CommandLine parsed = parseCommandLine(c.arguments);
    EXPECT_EQ(parsed.action, c.action);
    EXPECT_EQ(parsed.json, c.json);
    EXPECT_EQ(parsed.follow, c.follow);
  }
  const CommandLine help = parseCommandLine({"vemra", "--help"});
  for (const char* option : {"--status", "--json", "--follow", "Exit status 3"})
    EXPECT_TRUE(help.text.contains(QString::fromLatin1(option))) << option;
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
    std::optional<QStringList> calendars;
    QString fileName;
  };
  const Row rows[] = {
      {"not given", {"vemra", "plan.dat"}, std::nullopt, "plan.dat"},
      {"an address",
       {"vemra", "--calendar", "webcal://example.org/a.ics"},
       QStringList{"webcal://example.org/a.ics"},
       {}},
      {"a file beside a schedule file",
       {"vemra", "--calendar=work.ics", "plan.dat"},
       QStringList{"work.ics"},
       "plan.dat"},
      {"several, in order",
       {"vemra", "--calendar", "work.ics", "plan.dat", "--calendar=https://example.org/h.ics"},
       QStringList{"work.ics", "https://example.org/h.ics"},
       "plan.dat"},
      {"empty: forget them", {"vemra", "--calendar", ""}, QStringList{""}, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const CommandLine parsed = parseCommandLine(r.arguments);
    EXPECT_EQ(parsed.action, Action::Run);
    EXPECT_EQ(parsed.calendars, r.calendars);
    EXPECT_EQ(parsed.fileName, r.fileName);
  }
  EXPECT_EQ(parseCommandLine({"vemra", "--calendar"}).action, Action::Error);
  const QString help = parseCommandLine({"vemra", "--help"}).text;
  EXPECT_TRUE(help.contains("--calendar"));
  EXPECT_TRUE(help.contains("replace")) << "the rule for given and remembered calendars";
}

// Arguments laid out as the system lays them out for a process: one block of
// zero-ended strings, and the pointers into it.
struct MadeArguments {
  std::string block;
  std::vector<char*> argv;

  explicit MadeArguments(const std::vector<std::string>& arguments) {
    for (const std::string& a : arguments) block.append(a).push_back('\0');
    std::size_t at = 0;
    for (const std::string& a : arguments) {
      argv.push_back(block.data() + at);
      at += a.size() + 1;
    }
    argv.push_back(nullptr);
  }
  int argc() const { return static_cast<int>(argv.size()) - 1; }
  QStringList list() const {
    QStringList result;
    for (int i = 0; i < argc(); ++i) result << QString::fromLocal8Bit(argv[i]);
    return result;
  }
};

TEST(CommandLineTest, HidesCalendarAddressesInTheArgumentMemory) {
  const std::string secret = "https://calendar.example.org/private/basic.ics?token=SECRET";
  // The hidden address and the zeros that fill the rest of its bytes.
  const std::string hidden =
      std::string(kHiddenAddress) + std::string(secret.size() - std::strlen(kHiddenAddress), '\0');
  struct Row {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<std::string> after;  // the block, argument by argument
  };
  const Row rows[] = {
      {"an address as the next argument",
       {"vemra", "--calendar", secret, "plan.dat"},
       {"vemra", "--calendar", hidden, "plan.dat"}},
      {"an address after =",
       {"vemra", "plan.dat", "--calendar=" + secret},
       {"vemra", "plan.dat", "--calendar=" + hidden}},
      {"every one given",
       {"vemra", "--calendar", secret, "--calendar=" + secret},
       {"vemra", "--calendar", hidden, "--calendar=" + hidden}},
      {"spaces and a capital scheme, read as an address",
       {"vemra", "--calendar", " WEBCAL://h/x"},
       {"vemra", "--calendar", std::string(kHiddenAddress) + std::string(4, '\0')}},
      {"an address shorter than the mark",
       {"vemra", "--calendar=a://"},
       {"vemra", "--calendar=(add"}},
      {"a file path",
       {"vemra", "--calendar", "/home/ann/work.ics"},
       {"vemra", "--calendar", "/home/ann/work.ics"}},
      {"a file address",
       {"vemra", "--calendar=file:///home/ann/work.ics"},
       {"vemra", "--calendar=file:///home/ann/work.ics"}},
      {"forgetting", {"vemra", "--calendar", ""}, {"vemra", "--calendar", ""}},
      {"no --calendar: a schedule file named like an address",
       {"vemra", secret},
       {"vemra", secret}},
      {"arguments that merely contain the word",
       {"vemra", "x--calendar=" + secret, "--calendars=" + secret},
       {"vemra", "x--calendar=" + secret, "--calendars=" + secret}},
      {"after --, file names",
       {"vemra", "--", "--calendar", secret},
       {"vemra", "--", "--calendar", secret}},
      {"--calendar last, with no value", {"vemra", "--calendar"}, {"vemra", "--calendar"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    MadeArguments made(r.arguments);
    const CommandLine before = parseCommandLine(made.list());
    hideCalendarAddresses(made.argc(), made.argv.data());
    EXPECT_EQ(made.block, MadeArguments(r.after).block);
    // The pointers still start each argument, and the parser reads the same things
    // from them, but for a hidden address.
    const CommandLine after = parseCommandLine(made.list());
    EXPECT_EQ(after.action, before.action);
    EXPECT_EQ(after.fileName, before.fileName);
    if (r.after == r.arguments) {
      EXPECT_EQ(after.calendars, before.calendars);
      continue;
    }
    ASSERT_TRUE(after.calendars && before.calendars);
    ASSERT_EQ(after.calendars->size(), before.calendars->size());
    int hiddenCount = 0;
    for (qsizetype i = 0; i < after.calendars->size(); ++i) {
      const QString& value = after.calendars->at(i);
      if (value == before.calendars->at(i)) continue;
      ++hiddenCount;
      EXPECT_TRUE(QString::fromLatin1(kHiddenAddress).startsWith(value)) << value.toStdString();
    }
    EXPECT_GT(hiddenCount, 0);
  }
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
