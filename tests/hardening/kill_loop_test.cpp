// Real crashes: the store driver is killed with SIGKILL at random moments of a
// deletion and of a stored edit (leaving the file, whose one rewrite carries the edit)
// over a file of a few hundred records. After every kill the file must hold exactly its
// old records or exactly its new ones, byte for byte, with no record torn, and the
// next Vemra's rewrite must ignore and remove a leftover temporary file.
#include "tests/hardening/child_process.h"
#include "tests/support/store_fixture.h"

#include <QFileInfo>
#include <QSet>

#include <sys/prctl.h>
#include <time.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace vemra::test {
namespace {

constexpr int kRecords = 300;
constexpr int kEditedCell = cell::kNamesFirst + 2;
const QString kTemporary = QStringLiteral("~~Tmp~~.Tmp");
// An incomplete record at the end: the rewrite drops it, so its absence shows that
// a rewrite has replaced the file.
const QByteArray kTail(100, 'x');
constexpr auto kStartDeadline = std::chrono::seconds(20);

enum class Operation { Delete, Edit };

const char* nameOf(Operation op) { return op == Operation::Delete ? "delete" : "edit"; }

QString editedText(int number) { return QStringLiteral("編集%1").arg(number); }

ScheduleRecord editedRecord(int number) {
  ScheduleRecord r = sampleRecord(number);
  r.setCell(kEditedCell, editedText(number));
  return r;
}

// The driver opens PLAN.DAT, goes to record `number`, and between its two marks
// deletes it, or stores an edit of it and leaves the file (one rewrite).
std::vector<std::string> driverSteps(Operation op, int number, const QString& directory) {
  std::vector<std::string> steps = {VEMRA_STORE_DRIVER, directory.toStdString(), "type:plan.dat",
                                    "run:MNUA(0)",
                                    "repeat:" + std::to_string(number - 1) + ":NextRecord"};
  if (op == Operation::Delete) {
    steps.insert(steps.end(), {"mark", "run:MNU2", "mark"});
  } else {
    steps.push_back("cell:" + std::to_string(kEditedCell) + ":" + editedText(number).toStdString());
    steps.insert(steps.end(), {"mark", "run:MNUA(0)", "mark"});
  }
  return steps;
}

// What a kill left: the old file, or the new one that a rewrite renamed into place.
// An edit is never written over its old record: leaving the file stores it through
// the rewrite, which also drops the incomplete tail.
enum Outcome { kOld, kRewritten, kOutcomes };
const char* const kOutcomeNames[kOutcomes] = {"old", "rewritten"};

struct Tally {
  int kills = 0;
  int finishedFirst = 0;  // the operation ended before the kill came
  std::array<int, kOutcomes> outcomes{};
  int leftovers = 0;  // kills that left a temporary file behind
  int lost = 0;       // records that should have survived and are not in the file
  int torn = 0;       // records in the file that are neither an old one nor the edit
  std::array<std::array<int, kOutcomes>, 10> byTenth{};  // by the tenth of the operation
};

class KillLoop : public ::testing::Test {
 protected:
  TestServices fakes;
  QString plan() const { return fakes.path("PLAN.DAT"); }
  const QByteArray oldRecordBytes = scheduleBytes(sampleRecords(kRecords));
  const QByteArray oldBytes = oldRecordBytes + kTail;
  // The records a kill may leave: every old one, by its bytes.
  const QSet<QByteArray> oldRecords = [this] {
    QSet<QByteArray> records;
    for (qsizetype at = 0; at < oldRecordBytes.size(); at += kRecordBytes)
      records.insert(oldRecordBytes.mid(at, kRecordBytes));
    return records;
  }();

  // The file after the operation: the rewrite has dropped the tail.
  QByteArray bytesAfter(Operation op, int number) const {
    QByteArray bytes = oldRecordBytes;
    const qsizetype at = qsizetype{number - 1} * kRecordBytes;
    if (op == Operation::Delete) return bytes.remove(at, kRecordBytes);
    return bytes.replace(at, kRecordBytes, encodeRecord(editedRecord(number)));
  }

  void reset() {
    QFile file(plan());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(oldBytes), oldBytes.size());
  }

  // One uninterrupted run: how long the operation between the marks took.
  std::chrono::nanoseconds measure(Operation op, int number) {
    reset();
    ChildProcess child(driverSteps(op, number, fakes.dir.path()), false);
    const Deadline deadline = std::chrono::steady_clock::now() + kStartDeadline;
    EXPECT_TRUE(child.waitForMark(deadline));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(child.waitForMark(deadline));
    const auto took = std::chrono::steady_clock::now() - start;
    const ChildProcess::Exit exit = child.wait(deadline);
    EXPECT_TRUE(exit.finished && exit.code == 0);
    EXPECT_EQ(fileBytes(plan()), bytesAfter(op, number)) << nameOf(op) << " " << number;
    EXPECT_FALSE(QFileInfo::exists(fakes.path(kTemporary)));
    return took;
  }

  // The next Vemra opens the file as the kill left it and leaves it again, which
  // rewrites it when the tail is still there: no box but the name's, the same
  // records, no temporary file left (one is left only by a kill before the rename,
  // when the old file and its tail are still in place).
  void checkTheNextRewrite(const QByteArray& bytes) {
    ProgramModel next(fakes.services());
    fakes.prompter.expectInput(store::kFileNamePrompt, store::kFileNameTitle,
                               QStringLiteral("plan.dat"));
    next.run(u"MNUA(0)");
    EXPECT_EQ(next.store().recordCount(), bytes.size() / kRecordBytes);
    fakes.prompter.expectInput(store::kFileNamePrompt, store::kFileNameTitle, std::nullopt);
    next.run(u"MNUA(0)");
    EXPECT_EQ(fileBytes(plan()), bytes);
    EXPECT_FALSE(QFileInfo::exists(fakes.path(kTemporary)));
  }

  void judge(Operation op, int number, double fraction, Tally& tally) {
    const QByteArray bytes = fileBytes(plan());
    const QByteArray rewritten = bytesAfter(op, number);
    int outcome = kOutcomes;
    if (bytes == oldBytes)
      outcome = kOld;
    else if (bytes == rewritten)
      outcome = kRewritten;
    EXPECT_NE(outcome, kOutcomes) << nameOf(op) << " of record " << number << " killed at "
                                  << fraction << " of the operation: " << bytes.size() << " bytes";
    if (outcome != kOutcomes) {
      ++tally.outcomes[static_cast<size_t>(outcome)];
      ++tally.byTenth[std::min<size_t>(9, static_cast<size_t>(fraction * 10))]
                     [static_cast<size_t>(outcome)];
    }

    // Record by record, for the figures and for a failure's diagnosis.
    const QByteArray edited = encodeRecord(editedRecord(number));
    const qsizetype whole = bytes.size() / kRecordBytes * kRecordBytes;
    QSet<QByteArray> inFile;
    for (qsizetype at = 0; at < whole; at += kRecordBytes) {
      const QByteArray record = bytes.mid(at, kRecordBytes);
      inFile.insert(record);
      if (!oldRecords.contains(record) && record != edited) ++tally.torn;
    }
    if (whole < bytes.size() && bytes.mid(whole) != kTail) ++tally.torn;
    for (int n = 1; n <= kRecords; ++n)
      if (n != number &&
          !inFile.contains(oldRecordBytes.mid(qsizetype{n - 1} * kRecordBytes, kRecordBytes)))
        ++tally.lost;

    if (QFileInfo::exists(fakes.path(kTemporary))) ++tally.leftovers;
    checkTheNextRewrite(bytes.left(whole));
  }

  void killRepeatedly(Operation op, int kills, std::mt19937& random, Tally& tally) {
    // Killed runs take records among the first forty, so that the driver's walk to
    // the record stays short beside the operation (one span kept for record 1, two
    // for the others); the measured runs also take the middle and the end.
    std::uniform_int_distribution<int> numbers(1, 40);
    // The middle of five runs: the first ones may still fill the caches.
    std::vector<std::chrono::nanoseconds> runs;
    for (int n : {1, kRecords / 4, kRecords / 2, kRecords - 1, kRecords})
      runs.push_back(measure(op, n));
    std::sort(runs.begin(), runs.end());
    const std::chrono::nanoseconds duration = runs[2];
    std::printf("%s: the operation takes %.3f ms (fastest %.3f, slowest %.3f)\n", nameOf(op),
                static_cast<double>(duration.count()) / 1e6,
                static_cast<double>(runs.front().count()) / 1e6,
                static_cast<double>(runs.back().count()) / 1e6);
    // Kill moments are drawn up to `bound`, at first the measured time. On a loaded
    // machine that may be far more than later runs take, and most of them would end
    // before their kill: a run that does brings the bound halfway down to its kill
    // moment, which stays above what that run took, so the moments still span the
    // whole operation.
    long long bound = duration.count();

    for (int attempt = 0; tally.kills < kills && attempt < 3 * kills; ++attempt) {
      const int number = numbers(random);
      const std::chrono::nanoseconds delay(
          std::uniform_int_distribution<long long>(0, bound)(random));
      reset();
      ChildProcess child(driverSteps(op, number, fakes.dir.path()), false);
      const Deadline deadline = std::chrono::steady_clock::now() + kStartDeadline;
      ASSERT_TRUE(child.waitForMark(deadline)) << "the driver did not reach the operation";
      const auto at = std::chrono::steady_clock::now() + delay;
      const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(at.time_since_epoch());
      timespec when{static_cast<time_t>(ns.count() / 1000000000),
                    static_cast<long>(ns.count() % 1000000000)};
      // The kill's own moment, drawn above; not a wait for anything.
      while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &when, nullptr) == EINTR) {
      }
      child.kill();
      const ChildProcess::Exit exit = child.wait(deadline);
      ASSERT_TRUE(exit.finished);
      if (exit.killed)
        ++tally.kills;
      else
        ++tally.finishedFirst;
      judge(op, number, static_cast<double>(delay.count()) / static_cast<double>(bound + 1), tally);
      if (!exit.killed) bound = (bound + delay.count()) / 2;
      if (HasFailure()) return;
    }
  }
};

void report(Operation op, const Tally& t) {
  std::printf(
      "%s: %d kills (and %d runs that ended before their kill); records lost %d, "
      "torn %d; temporary files left %d, each removed by the next rewrite\n",
      nameOf(op), t.kills, t.finishedFirst, t.lost, t.torn, t.leftovers);
  for (size_t o = 0; o < kOutcomes; ++o) {
    std::printf("%s: %-15s %4d; by tenth of the operation:", nameOf(op), kOutcomeNames[o],
                t.outcomes[o]);
    for (const auto& tenth : t.byTenth) std::printf(" %3d", tenth[o]);
    std::printf("\n");
  }
}

TEST_F(KillLoop, EveryKillLeavesTheOldOrTheNewRecords) {
  ::prctl(PR_SET_TIMERSLACK, 1UL);  // kill moments to the microsecond, not to 50 of them
  const char* seedText = std::getenv("VEMRA_KILL_SEED");
  const unsigned seed = seedText ? static_cast<unsigned>(std::strtoul(seedText, nullptr, 10))
                                 : std::random_device{}();
  const char* killsText = std::getenv("VEMRA_KILLS");
  const int kills = killsText ? std::atoi(killsText) : 110;
  std::printf("kill loop seed %u (VEMRA_KILL_SEED=%u replays it)\n", seed, seed);
  RecordProperty("seed", std::to_string(seed));
  std::mt19937 random(seed);

  Tally tallies[2];
  const Operation ops[2] = {Operation::Delete, Operation::Edit};
  for (int i = 0; i < 2; ++i) {
    killRepeatedly(ops[i], kills, random, tallies[i]);
    report(ops[i], tallies[i]);
    if (HasFatalFailure()) return;
  }
  for (const Tally& t : tallies) {
    EXPECT_GE(t.kills, kills);
    EXPECT_EQ(t.lost, 0);
    EXPECT_EQ(t.torn, 0);
  }
  // Kills spread over the whole operation meet each of its moments: before and after
  // the rename.
  for (const Tally& t : tallies) {
    EXPECT_GT(t.outcomes[kOld], 0);
    EXPECT_GT(t.outcomes[kRewritten], 0);
  }
  RecordProperty("kills", std::to_string(tallies[0].kills + tallies[1].kills));
  RecordProperty("records_lost", std::to_string(tallies[0].lost + tallies[1].lost));
}

}  // namespace
}  // namespace vemra::test
