// Bad input at the file box, one table: every name and every kind of file a user
// may give "ファイルの保存又は開く", each answered with its box (or the creation
// question, or nothing) through the real store and the real file layer; never a
// hang, never a crash, no record lost. Rows that need another user run the store
// driver as `nobody`; rows that need a read-only mount take a tmpfs of their own.
// The test's time limit (CTest's) is the guard against a hang.
#include "tests/hardening/answering_prompter.h"
#include "tests/hardening/child_process.h"
#include "tests/store/mounts.h"
#include "tests/support/case_name.h"
#include "tests/support/store_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <random>

namespace vemra::test {
namespace {

class BadInput;

struct Row {
  const char* name;
  QString typed;                             // what is typed into the file box
  std::function<void(BadInput&)> arrange;    // makes what the name names; may skip
  std::vector<MessageBox> boxes;             // what the open shows, each answered OK
  bool opens = false;                        // whether a file is open afterwards
  std::function<void(BadInput&)> walk = {};  // what follows the open, with its checks
  bool asNobody = false;                     // the store driver runs as `nobody`
};

const QString kTemporary = QStringLiteral("~~Tmp~~.Tmp");

// A failure names its row; the row's bytes say nothing.
void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

// The random file's seed: VEMRA_BAD_INPUT_SEED replays one.
unsigned randomSeed() {
  static const unsigned seed = [] {
    const char* text = std::getenv("VEMRA_BAD_INPUT_SEED");
    return text ? static_cast<unsigned>(std::strtoul(text, nullptr, 10)) : std::random_device{}();
  }();
  return seed;
}

class BadInput : public StoreTest, public ::testing::WithParamInterface<Row> {
 public:
  using StoreTest::caption;
  using StoreTest::expectFileError;
  using StoreTest::fakes;
  using StoreTest::path;
  using StoreTest::program;
  using StoreTest::prompter;
  using StoreTest::showInWindow;
  using StoreTest::store;
  using StoreTest::window;

  std::unique_ptr<TmpfsMount> mount;
  QByteArray before;  // the file's bytes as arranged

  // Another program changes the file while Vemra holds it open.
  void anotherProcess(const std::vector<std::string>& argv) {
    const ChildProcess::Exit exit =
        runToEnd(argv, std::chrono::steady_clock::now() + std::chrono::seconds(10));
    ASSERT_TRUE(exit.finished && exit.code == 0) << argv.front();
  }
  // Makes `name` a file of `bytes` with the permission bits `mode`.
  void makeFile(const QString& name, const QByteArray& bytes, mode_t mode = 0644) {
    QFile file(path(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
    file.close();
    ASSERT_EQ(::chmod(QFile::encodeName(path(name)).constData(), mode), 0);
    before = bytes;
  }
  void mountReadOnly(const QString& file) {
    mount = std::make_unique<TmpfsMount>(path("ro"), "size=64k");
    if (mount->refused()) GTEST_SKIP() << "a read-only mount was refused: " << *mount->refused();
    if (!file.isEmpty()) makeFile("ro/" + file, scheduleBytes(sampleRecords(2)));
    ASSERT_TRUE(mount->makeReadOnly()) << "remounting read-only was refused";
  }
  QStringList entries() const {
    return QDir(fakes.dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System);
  }

  void openAsTyped(const Row& row) {
    expectName(row.typed);
    for (const MessageBox& box : row.boxes) prompter().expectMessage(box, Answer::Ok);
    if (!row.opens) expectName(std::nullopt);
    program.run(u"MNUA(0)");
    EXPECT_EQ(store().fileNumber() != 0, row.opens);
  }

  // The sanitizers' options, which may name a suppression file.
  static constexpr const char* kSanitizerOptions[] = {"ASAN_OPTIONS", "LSAN_OPTIONS"};
  QString suppressionCopy(const char* variable) {
    return path(QStringLiteral("%1.supp").arg(QLatin1String(variable)));
  }

  // A sanitizer's options for the driver run as `nobody`: a suppression file under a
  // private home cannot be read by it, so a copy beside the driver is named instead.
  std::optional<std::string> optionsForNobody(const char* variable) {
    const char* value = std::getenv(variable);
    if (!value) return std::nullopt;
    QStringList options = QString::fromLocal8Bit(value).split(u':');
    for (QString& option : options) {
      if (!option.startsWith(u"suppressions=")) continue;
      const QString copy = suppressionCopy(variable);
      QFile::remove(copy);
      EXPECT_TRUE(QFile::copy(option.mid(13), copy)) << option.toStdString();
      QFile(copy).setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadOther);
      option = QStringLiteral("suppressions=") + copy;
    }
    return options.join(u':').toStdString();
  }

  // The same open by the store driver as `nobody`: root may read and write any file.
  void openAsNobody(const Row& row) {
    if (::geteuid() != 0) GTEST_SKIP() << "becoming nobody needs root";
    if (::access("/usr/bin/setpriv", X_OK) != 0) GTEST_SKIP() << "no /usr/bin/setpriv";
    // The driver runs from the test's directory, which nobody may enter, so that a
    // build tree under a private home does not stop it.
    for (QDir up(fakes.dir.path()); up.cdUp();)
      if (!(QFileInfo(up.path()).permissions() & QFileDevice::ExeOther))
        GTEST_SKIP() << "nobody cannot pass " << up.path().toStdString()
                     << " on the way to the test's directory: set TMPDIR elsewhere";
    ASSERT_EQ(::chmod(QFile::encodeName(fakes.dir.path()).constData(), 0755), 0);
    const QString driver = path("store_driver");
    ASSERT_TRUE(QFile::copy(QStringLiteral(VEMRA_STORE_DRIVER), driver));
    std::vector<std::string> argv{"/usr/bin/setpriv", "--reuid=nobody", "--regid=nogroup",
                                  "--clear-groups", "/usr/bin/env"};
    for (const char* variable : kSanitizerOptions)
      if (const std::optional<std::string> options = optionsForNobody(variable))
        argv.push_back(std::string(variable) + '=' + *options);
    for (const std::string& arg : {driver.toStdString(), fakes.dir.path().toStdString(),
                                   "type:" + row.typed.toStdString(), std::string("run:MNUA(0)")})
      argv.push_back(arg);
    const ChildProcess::Exit exit =
        runToEnd(argv, std::chrono::steady_clock::now() + std::chrono::seconds(20));
    ASSERT_TRUE(exit.finished) << "the driver hung";
    ASSERT_EQ(exit.code, 0) << exit.output;
    QStringList expected{inputLine(store::kFileNamePrompt, store::kFileNameTitle)};
    for (const MessageBox& box : row.boxes) expected.append(messageLine(box));
    if (!row.opens) expected.append(expected.front());
    QStringList shown = QString::fromUtf8(exit.output).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown.takeLast().startsWith(u"state\t")) << "the driver did not end its steps";
    EXPECT_EQ(shown, expected);
    QFile::remove(driver);
    for (const char* variable : kSanitizerOptions) QFile::remove(suppressionCopy(variable));
  }
};

TEST_P(BadInput, IsAnsweredWithItsBox) {
  const Row& row = GetParam();
  if (row.arrange) row.arrange(*this);
  if (IsSkipped() || HasFatalFailure()) return;
  if (row.asNobody)
    openAsNobody(row);
  else
    openAsTyped(row);
  if (!IsSkipped() && !HasFatalFailure() && row.walk) row.walk(*this);
}

MessageBox error(FileError condition) { return *store::fileErrorMessage(condition); }
MessageBox question(const QString& name) { return store::createFileQuestion(name); }

// The file as arranged is untouched, and nothing else was made beside it.
void leftAlone(BadInput& t, const QString& name) {
  EXPECT_EQ(fileBytes(t.path(name)), t.before);
  EXPECT_FALSE(QFileInfo::exists(t.path(kTemporary)));
}

// A file cut short by another program while open, then the record buttons and a deletion.
void cutShortWhileOpen(BadInput& t) {
  t.program.run(u"NextRecord");
  t.program.run(u"NextRecord");
  ASSERT_EQ(t.store().currentRecord(), 3);
  const QByteArray cut = t.before.left(2 * kRecordBytes + 100);
  t.anotherProcess(
      {"/usr/bin/truncate", "-s", std::to_string(cut.size()), t.path("PLAN.DAT").toStdString()});
  t.expectFileError(FileError::ReadPastEnd);
  t.program.run(u"NextRecord");
  EXPECT_EQ(t.store().currentRecord(), 3);
  EXPECT_EQ(t.caption(), u"PLAN.DAT: ﾚｺｰﾄﾞ  3 /  5");
  t.program.run(u"PreviousRecord");
  EXPECT_EQ(t.caption(), u"PLAN.DAT: ﾚｺｰﾄﾞ  2 /  5");
  // The deletion cannot read records 3 to 5: reported, and the file stays as cut.
  t.prompter().expectMessage(store::deleteRecordQuestion(), Answer::Ok);
  t.expectFileError(FileError::ReadPastEnd);
  t.program.run(u"MNU2");
  EXPECT_EQ(fileBytes(t.path("PLAN.DAT")), cut);
  EXPECT_EQ(t.store().recordCount(), 5);
  EXPECT_NE(t.store().fileNumber(), 0);
  EXPECT_FALSE(QFileInfo::exists(t.path(kTemporary)));
}

// A file that another program extends while it is open: the count read at the open
// holds, so "次のﾃﾞｰﾀ" stops at it and the rewrite keeps the records counted.
void extendedWhileOpen(BadInput& t) {
  t.program.run(u"NextRecord");
  t.program.run(u"NextRecord");
  ASSERT_TRUE(
      writeScheduleFile(t.path("EXTRA"), {sampleRecord(4), sampleRecord(5)}, QByteArray(50, 'y')));
  t.anotherProcess({"/bin/sh", "-c", "cat \"$1\" >> \"$2\"", "sh", t.path("EXTRA").toStdString(),
                    t.path("PLAN.DAT").toStdString()});
  t.prompter().expectMessage(store::noRecordAfter(3), Answer::Ok);
  t.program.run(u"NextRecord");
  EXPECT_EQ(t.store().currentRecord(), 3);
  t.program.run(u"PreviousRecord");
  t.prompter().expectMessage(store::deleteRecordQuestion(), Answer::Ok);
  t.program.run(u"MNU2");
  EXPECT_EQ(fileBytes(t.path("PLAN.DAT")), scheduleBytes({sampleRecord(1), sampleRecord(3)}));
  EXPECT_EQ(t.caption(), u"PLAN.DAT: ﾚｺｰﾄﾞ  2 /  2");
}

// A file of fewer bytes than one record counts none: the window becomes record 1.
void windowBecomesRecordOne(BadInput& t, const QString& name) {
  EXPECT_EQ(fileBytes(t.path(name)), encodeRecord(sampleRecord(7)));
  EXPECT_EQ(t.caption(), name + QStringLiteral(": ﾚｺｰﾄﾞ  1 /  1"));
}

// Any bytes: every record shows, moving stores nothing, a deletion keeps the other
// records byte for byte and drops the incomplete one at the end.
void walkRandomFile(BadInput& t) {
  ASSERT_EQ(t.store().recordCount(), 5);
  for (int i = 0; i < 4; ++i) t.program.run(u"NextRecord");
  t.prompter().expectMessage(store::noRecordAfter(5), Answer::Ok);
  t.program.run(u"NextRecord");
  t.program.run(u"PreviousRecord");
  ASSERT_EQ(t.store().currentRecord(), 4);
  EXPECT_EQ(fileBytes(t.path("RANDOM.DAT")), t.before) << "showing a record wrote it";
  t.prompter().expectMessage(store::deleteRecordQuestion(), Answer::Ok);
  t.program.run(u"MNU2");
  EXPECT_EQ(fileBytes(t.path("RANDOM.DAT")),
            t.before.left(3 * kRecordBytes) + t.before.mid(4 * kRecordBytes, kRecordBytes));
  EXPECT_EQ(t.caption(), u"RANDOM.DAT: ﾚｺｰﾄﾞ  4 /  4");
}

std::vector<Row> rows() {
  std::vector<Row> r;
  const auto nothingMade = [](BadInput& t) { EXPECT_EQ(t.entries(), QStringList()); };

  // Names too long for the system: the look-up finds nothing, so the question comes
  // first, as for any missing file; the open then refuses the name.
  const QString name300(300, u'A');
  r.push_back({"NameOf300Characters",
               name300,
               {},
               {question(name300), error(FileError::BadFileName)},
               false,
               nothingMade});
  const QString wide100(100, u'ア');  // 300 bytes: too long in bytes, not in characters
  r.push_back({"NameOf100WideCharacters",
               wide100,
               {},
               {question(wide100), error(FileError::BadFileName)},
               false,
               nothingMade});
  QString longPath;
  while (longPath.size() <= PATH_MAX) longPath += QString(200, u'D') + u'/';
  longPath += u"PLAN.DAT";
  r.push_back({"PathLongerThanPathMax",
               longPath,
               {},
               {question(longPath), error(FileError::BadFileName)},
               false,
               nothingMade});

  // What is no regular file is refused before anything is read from it.
  r.push_back({"Directory",
               "sub",
               [](BadInput& t) { ASSERT_TRUE(QDir(t.fakes.dir.path()).mkdir("SUB")); },
               {error(FileError::AccessMode)}});
  r.push_back({"Fifo",
               "pipe",
               [](BadInput& t) {
                 ASSERT_EQ(::mkfifo(QFile::encodeName(t.path("PIPE")).constData(), 0644), 0);
               },
               {error(FileError::AccessMode)}});
  r.push_back({"Socket",
               "sock",
               [](BadInput& t) {
                 const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
                 sockaddr_un address{};
                 address.sun_family = AF_UNIX;
                 const QByteArray name = QFile::encodeName(t.path("SOCK"));
                 ASSERT_LT(name.size(), static_cast<qsizetype>(sizeof address.sun_path));
                 std::copy(name.begin(), name.end(), address.sun_path);
                 ASSERT_EQ(::bind(s, reinterpret_cast<const sockaddr*>(&address), sizeof address),
                           0);
                 ::close(s);
               },
               {error(FileError::AccessMode)}});
  r.push_back({"DevNull", "/dev/null", {}, {error(FileError::AccessMode)}});
  r.push_back({"DevZero", "/dev/zero", {}, {error(FileError::AccessMode)}});
  // The kernel's own files pass for regular ones, of 0 or 4096 bytes; a record
  // written into one would reach the kernel (a process name, memory, a setting).
  r.push_back({"ProcessName", "/proc/self/comm", {}, {error(FileError::AccessMode)}});
  r.push_back({"ProcessMemory", "/proc/self/mem", {}, {error(FileError::AccessMode)}});
  r.push_back({"KernelSetting",
               "/sys/kernel/uevent_seqnum",
               [](BadInput& t) {
                 if (!QFileInfo::exists(QStringLiteral("/sys/kernel/uevent_seqnum")))
                   GTEST_SKIP() << "no sysfs here";
                 t.before = fileBytes(QStringLiteral("/sys/kernel/uevent_seqnum"));
               },
               {error(FileError::AccessMode)}});
  // A name that goes round in links names no file: asked about, then refused.
  r.push_back({"SymbolicLinkLoop",
               "loop",
               [](BadInput& t) {
                 ASSERT_TRUE(QFile::link(t.path("LOOP2"), t.path("LOOP")));
                 ASSERT_TRUE(QFile::link(t.path("LOOP"), t.path("LOOP2")));
               },
               {question("LOOP"), error(FileError::BadFileName)},
               false,
               [](BadInput& t) {
                 EXPECT_EQ(t.entries(), (QStringList{"LOOP", "LOOP2"}));
               }});

  // A link to nothing is a missing file: made through the link, which stays a link.
  r.push_back({"DanglingLink",
               "dangle",
               [](BadInput& t) {
                 t.showInWindow(sampleRecord(7));
                 ASSERT_TRUE(QFile::link(QStringLiteral("TARGET.DAT"), t.path("DANGLE")));
               },
               {question("DANGLE")},
               true,
               [](BadInput& t) {
                 EXPECT_TRUE(QFileInfo(t.path("DANGLE")).isSymLink());
                 EXPECT_EQ(fileBytes(t.path("TARGET.DAT")), encodeRecord(sampleRecord(7)));
               }});
  // A file where a directory should be.
  const auto planFile = [](BadInput& t) {
    t.makeFile("PLAN.DAT", scheduleBytes(sampleRecords(2)));
  };
  r.push_back({"PathThroughAFile",
               "plan.dat/x.dat",
               planFile,
               {question("PLAN.DAT/X.DAT"), error(FileError::PathNotFound)},
               false,
               [](BadInput& t) { leftAlone(t, QStringLiteral("PLAN.DAT")); }});
  r.push_back({"FileNameWithATrailingSlash",
               "plan.dat/",
               planFile,
               {question("PLAN.DAT/"), error(FileError::AccessMode)},
               false,
               [](BadInput& t) { leftAlone(t, QStringLiteral("PLAN.DAT")); }});
  r.push_back({"TheRootDirectory", "/", {}, {error(FileError::AccessMode)}});

  // Permissions, as a user they bind (root passes every permission bit).
  const auto asNobodyFile = [](mode_t mode) {
    return [mode](BadInput& t) { t.makeFile("PLAN.DAT", scheduleBytes(sampleRecords(2)), mode); };
  };
  const auto planLeftAlone = [](BadInput& t) { leftAlone(t, QStringLiteral("PLAN.DAT")); };
  r.push_back({"NoReadPermission",
               "plan.dat",
               asNobodyFile(0200),
               {error(FileError::AccessMode)},
               false,
               planLeftAlone,
               true});
  r.push_back({"NoPermissionAtAll",
               "plan.dat",
               asNobodyFile(0000),
               {error(FileError::AccessMode)},
               false,
               planLeftAlone,
               true});
  r.push_back({"ReadableNotWritable",
               "plan.dat",
               asNobodyFile(0444),
               {error(FileError::AccessMode)},
               false,
               planLeftAlone,
               true});
  r.push_back({"NewFileInADirectoryNobodyMayWrite",
               "new.dat",
               {},
               {question("NEW.DAT"), error(FileError::AccessMode)},
               false,
               [](BadInput& t) { EXPECT_FALSE(QFileInfo::exists(t.path("NEW.DAT"))); },
               true});
  r.push_back({"FileOnAReadOnlyMount",
               "ro/plan.dat",
               [](BadInput& t) { t.mountReadOnly("PLAN.DAT"); },
               {error(FileError::AccessMode)},
               false,
               [](BadInput& t) { leftAlone(t, QStringLiteral("ro/PLAN.DAT")); }});
  r.push_back({"NewFileOnAReadOnlyMount",
               "ro/new.dat",
               [](BadInput& t) { t.mountReadOnly({}); },
               {question("RO/NEW.DAT"), error(FileError::AccessMode)}});

  // Another program changes the file while it is open.
  const auto fivePlans = [](BadInput& t) {
    t.makeFile("PLAN.DAT", scheduleBytes(sampleRecords(5)));
  };
  const auto threePlans = [](BadInput& t) {
    t.makeFile("PLAN.DAT", scheduleBytes(sampleRecords(3)));
  };
  r.push_back({"CutShortWhileOpen", "plan.dat", fivePlans, {}, true, cutShortWhileOpen});
  r.push_back({"ExtendedWhileOpen", "plan.dat", threePlans, {}, true, extendedWhileOpen});

  // Contents that are no schedule.
  const auto shortFile = [](qsizetype bytes) {
    return [bytes](BadInput& t) {
      t.showInWindow(sampleRecord(7));
      t.makeFile("SHORT.DAT", QByteArray(bytes, 'z'));
    };
  };
  const auto becomesRecordOne = [](BadInput& t) { windowBecomesRecordOne(t, "SHORT.DAT"); };
  r.push_back({"ZeroBytes", "short.dat", shortFile(0), {}, true, becomesRecordOne});
  r.push_back({"Bytes659", "short.dat", shortFile(659), {}, true, becomesRecordOne});
  r.push_back({"RandomBytes",
               "random.dat",
               [](BadInput& t) {
                 std::mt19937 random(randomSeed());
                 std::printf("random file seed %u (VEMRA_BAD_INPUT_SEED=%u replays it)\n",
                             randomSeed(), randomSeed());
                 t.RecordProperty("seed", std::to_string(randomSeed()));
                 QByteArray bytes(5 * kRecordBytes + 123, '\0');
                 for (char& c : bytes) c = static_cast<char>(random() & 0xff);
                 t.makeFile("RANDOM.DAT", bytes);
               },
               {},
               true,
               walkRandomFile});

  // Every character the name check refuses. A NUL cannot be typed into the box; the
  // check refuses it all the same, since no path of this system can hold one.
  const char16_t refused[] = {u' ', u';', u'<', u'=', u'>', u'?', u'[', u'*', u']', u'\0'};
  const char* const refusedNames[] = {"Space",    "Semicolon",   "Less", "Equals",       "Greater",
                                      "Question", "OpenBracket", "Star", "CloseBracket", "Nul"};
  for (size_t i = 0; i < std::size(refused); ++i)
    r.push_back({refusedNames[i],
                 QStringLiteral("A") + QChar(refused[i]) + QStringLiteral("B.DAT"),
                 {},
                 {error(FileError::BadFileName)},
                 false,
                 nothingMade});
  // Control characters pass the check, which refuses only the characters above, and
  // this system's names may hold them: the file is made under that name.
  const char16_t controls[] = {u'\t', u'\n', u'\x1b', u'\x7f', u'\x01'};
  const char* const controlNames[] = {"Tab", "Newline", "Escape", "Delete", "StartOfHeading"};
  for (size_t i = 0; i < std::size(controls); ++i) {
    const QString name = QStringLiteral("A") + QChar(controls[i]) + QStringLiteral("B.DAT");
    r.push_back({controlNames[i], name, {}, {question(name)}, true, [name](BadInput& t) {
                   EXPECT_EQ(t.entries(), QStringList{name});
                   EXPECT_EQ(fileBytes(t.path(name)).size(), kRecordBytes);
                 }});
  }
  return r;
}

INSTANTIATE_TEST_SUITE_P(AtTheFileBox, BadInput, ::testing::ValuesIn(rows()), CaseName());

}  // namespace
}  // namespace vemra::test
