// The schedule file store on a file of 32767 records: opening it, showing a record,
// appending, deleting record 1, and leaving the file through "ファイルの保存又は開く"
// with and without an edit (with the temporary files and renames that costs), beside
// a plain copy of the same file flushed to disk (cp, then sync on the copy), which a
// deletion's rewrite should cost no more than three times.
//
//   vemra_bench_store                          the Google Benchmark runs
//   vemra_bench_store --make FILE              writes a file of 32767 records
//   vemra_bench_store --delete-first FILE      opens FILE and deletes its record 1
//
// The last two let a whole-process timer set one deletion against `cp` and `sync`.
#include "app/program.h"
#include "core/record_codec.h"
#include "platform/beeper.h"
#include "platform/clock.h"
#include "platform/link_opener.h"
#include "platform/notifier.h"
#include "platform/posix_file_layer.h"
#include "platform/prompter.h"
#include "platform/settings.h"
#include "store/schedule_store.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

using namespace vemra;

constexpr int kRecords = 32767;

// Types the file name into every input box and says OK to every question.
class AnsweringPrompter final : public Prompter {
 public:
  explicit AnsweringPrompter(QString name) : name_(std::move(name)) {}
  Answer message(const MessageBox&) override { return Answer::Ok; }
  std::optional<QString> input(const QString&, const QString&) override { return name_; }

 private:
  QString name_;
};

class StillClock final : public Clock {
 public:
  Moment now() const override { return {QDate(2024, 3, 5), QTime(9, 0)}; }
};
class SilentBeeper final : public Beeper {
 public:
  void beep(int, double) override {}
};

ScheduleRecord sample(int n) {
  ScheduleRecord r;
  for (int pos = 0; pos < kCellCount; ++pos) r.setCell(pos, QStringLiteral("会議%1").arg(n));
  return r;
}

bool makeFile(const QString& path, int records) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  const QByteArray block = encodeRecord(sample(1)).repeated(1000);
  for (int done = 0; done < records; done += 1000) {
    const int count = std::min(1000, records - done);
    if (file.write(block.constData(), qint64{count} * kRecordBytes) != qint64{count} * kRecordBytes)
      return false;
  }
  return file.flush();
}

// The real file layer, counting the temporary files it creates and the renames.
class CountingFileLayer final : public FileLayer {
 public:
  explicit CountingFileLayer(const QString& directory) : inner_(directory) {}
  int temporaries = 0;
  int renames = 0;

  FileError open(const QString& path, bool create, Handle* handle) override {
    return inner_.open(path, create, handle);
  }
  FileError createTemporary(const QString& path, Handle* handle) override {
    ++temporaries;
    return inner_.createTemporary(path, handle);
  }
  FileError read(Handle handle, qint64 offset, char* data, qint64 size) override {
    return inner_.read(handle, offset, data, size);
  }
  FileError write(Handle handle, qint64 offset, const char* data, qint64 size) override {
    return inner_.write(handle, offset, data, size);
  }
  FileError sync(Handle handle) override { return inner_.sync(handle); }
  FileError length(Handle handle, qint64* bytes) override { return inner_.length(handle, bytes); }
  FileError copyOwnerAndMode(Handle from, Handle to) override {
    return inner_.copyOwnerAndMode(from, to);
  }
  void close(Handle handle) override { inner_.close(handle); }
  FileError rename(const QString& from, const QString& to) override {
    ++renames;
    return inner_.rename(from, to);
  }
  FileError syncDirectory(const QString& path) override { return inner_.syncDirectory(path); }
  FileError remove(const QString& path) override { return inner_.remove(path); }
  Kind kind(const QString& path) override { return inner_.kind(path); }
  FileError list(const QString& directory, QStringList* names) override {
    return inner_.list(directory, names);
  }
  FileError target(const QString& path, QString* resolved) override {
    return inner_.target(path, resolved);
  }
  FileError resolve(const QString& path, Resolution* resolution) override {
    return inner_.resolve(path, resolution);
  }
  QString absolute(const QString& path) const override { return inner_.absolute(path); }

 private:
  PosixFileLayer inner_;
};

// A whole program over the real file layer, its schedule file opened.
struct OpenProgram {
  explicit OpenProgram(const QString& directory, const QString& name)
      : files(directory),
        prompter(name),
        program(Services{clock, prompter, beeper, notifier, files, settings, links}) {
    program.run(u"MNUA(0)");
  }
  CountingFileLayer files;
  AnsweringPrompter prompter;
  StillClock clock;
  SilentBeeper beeper;
  NoNotifier notifier;
  MemorySettings settings;
  NoLinkOpener links;
  ProgramModel program;
};

struct BenchDirectory {
  // Beside the build, on the disk the user's files are on: /tmp may be a tmpfs,
  // where a flush costs nothing.
  QTemporaryDir dir{QStringLiteral("./store-bench-XXXXXX")};
  QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
};

void BM_OpenFileOf32767Records(benchmark::State& state) {
  BenchDirectory d;
  if (!makeFile(d.path("PLAN.DAT"), kRecords)) state.SkipWithError("cannot write the file");
  for (auto _ : state) {
    OpenProgram p(d.dir.path(), QStringLiteral("PLAN.DAT"));
    if (p.program.store().recordCount() != kRecords) state.SkipWithError("not opened");
  }
}
BENCHMARK(BM_OpenFileOf32767Records)->Unit(benchmark::kMicrosecond);

// What the open costs beyond building the program.
void BM_BuildProgramOnly(benchmark::State& state) {
  BenchDirectory d;
  for (auto _ : state) {
    PosixFileLayer files(d.dir.path());
    AnsweringPrompter prompter(QStringLiteral("PLAN.DAT"));
    StillClock clock;
    SilentBeeper beeper;
    NoNotifier notifier;
    MemorySettings settings;
    NoLinkOpener links;
    ProgramModel program(Services{clock, prompter, beeper, notifier, files, settings, links});
    benchmark::DoNotOptimize(&program);
  }
}
BENCHMARK(BM_BuildProgramOnly)->Unit(benchmark::kMicrosecond);

void BM_ShowRecord(benchmark::State& state) {
  BenchDirectory d;
  if (!makeFile(d.path("PLAN.DAT"), kRecords)) state.SkipWithError("cannot write the file");
  OpenProgram p(d.dir.path(), QStringLiteral("PLAN.DAT"));
  for (auto _ : state) benchmark::DoNotOptimize(p.program.store().loadCurrentRecord());
}
BENCHMARK(BM_ShowRecord)->Unit(benchmark::kMicrosecond);

// One record written and flushed, then shown.
void BM_AppendRecord(benchmark::State& state) {
  BenchDirectory d;
  if (!makeFile(d.path("PLAN.DAT"), kRecords)) state.SkipWithError("cannot write the file");
  OpenProgram p(d.dir.path(), QStringLiteral("PLAN.DAT"));
  p.program.main().menuItem(u"MNU1").setVisible(true);
  for (auto _ : state) p.program.run(u"MNU1");
}
BENCHMARK(BM_AppendRecord)->Unit(benchmark::kMicrosecond);

// Each deletion leaves one record fewer; over the iterations the file stays within
// a fraction of a percent of 32767 records.
void BM_DeleteRecordOne(benchmark::State& state) {
  BenchDirectory d;
  if (!makeFile(d.path("PLAN.DAT"), kRecords)) state.SkipWithError("cannot write the file");
  OpenProgram p(d.dir.path(), QStringLiteral("PLAN.DAT"));
  for (auto _ : state) p.program.run(u"MNU2");
  state.counters["records_left"] = static_cast<double>(p.program.store().recordCount());
}
BENCHMARK(BM_DeleteRecordOne)->Unit(benchmark::kMillisecond)->Iterations(30);

// "ファイルの保存又は開く" naming the same file again: the file in use is stored and
// left, and opened anew. With `edit`, a cell of record 1 differs each time.
void saveOrOpenAgain(benchmark::State& state, bool edit) {
  BenchDirectory d;
  if (!makeFile(d.path("PLAN.DAT"), kRecords)) state.SkipWithError("cannot write the file");
  OpenProgram p(d.dir.path(), QStringLiteral("PLAN.DAT"));
  p.files.temporaries = 0;
  p.files.renames = 0;
  int round = 0;
  for (auto _ : state) {
    if (edit) p.program.main().cell(0).setCaption(QStringLiteral("編集%1").arg(++round));
    p.program.run(u"MNUA(0)");
    if (p.program.store().recordCount() != kRecords) state.SkipWithError("not reopened");
  }
  const auto perCommand = [&](int count) {
    return benchmark::Counter(count, benchmark::Counter::kAvgIterations);
  };
  state.counters["temporary_files"] = perCommand(p.files.temporaries);
  state.counters["renames"] = perCommand(p.files.renames);
}
void BM_SaveOrOpenAfterAnEdit(benchmark::State& state) { saveOrOpenAgain(state, true); }
BENCHMARK(BM_SaveOrOpenAfterAnEdit)->Unit(benchmark::kMillisecond)->Iterations(20);
void BM_SaveOrOpenWithoutAnEdit(benchmark::State& state) { saveOrOpenAgain(state, false); }
BENCHMARK(BM_SaveOrOpenWithoutAnEdit)->Unit(benchmark::kMillisecond)->Iterations(20);

// The yardstick: cp, then sync on the copy, as two processes.
void BM_CpThenSyncOfTheSameFile(benchmark::State& state) {
  BenchDirectory d;
  if (!makeFile(d.path("PLAN.DAT"), kRecords)) state.SkipWithError("cannot write the file");
  const QByteArray command = "cp '" + QFile::encodeName(d.path("PLAN.DAT")) + "' '" +
                             QFile::encodeName(d.path("COPY.DAT")) + "' && sync '" +
                             QFile::encodeName(d.path("COPY.DAT")) + "'";
  for (auto _ : state) {
    if (std::system(command.constData()) != 0) state.SkipWithError("cp or sync failed");
  }
}
BENCHMARK(BM_CpThenSyncOfTheSameFile)->Unit(benchmark::kMillisecond)->Iterations(30);

int deleteFirst(const QString& path) {
  const QFileInfo info(path);
  OpenProgram p(info.absolutePath(), info.fileName());
  const qint64 before = p.program.store().recordCount();
  p.program.run(u"MNU2");
  return p.program.store().recordCount() == before - 1 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--make") == 0)
    return makeFile(QFile::decodeName(argv[2]), kRecords) ? 0 : 1;
  if (argc == 3 && std::strcmp(argv[1], "--delete-first") == 0)
    return deleteFirst(QFile::decodeName(argv[2]));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
