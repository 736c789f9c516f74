// Any bytes as a schedule file, walked as a user would through the real store on a
// real file: opened through "ファイルの保存又は開く", then records shown, stepped
// through, edited, deleted, appended and stored anew, in the order the input says.
// After every step the file holds exactly the records the walk expects (the others
// byte for byte, an incomplete tail dropped by a rewrite), the count and caption
// agree with the file's length, and a record written back from the window differs
// from what was read only where it was edited, by its trimmed spaces and by the code
// page's one code per character.
#include "app/program.h"
#include "core/cell_text.h"
#include "core/record_codec.h"
#include "fuzz/cp932_shape.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_services.h"
#include "main_window/main_window.h"
#include "platform/link_opener.h"
#include "platform/notifier.h"
#include "platform/posix_file_layer.h"
#include "platform/settings.h"
#include "store/schedule_store.h"
#include "tests/support/fake_clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdint>
#include <set>
#include <vector>

namespace vemra::fuzz {
namespace {

constexpr int kMostRecords = 5;
constexpr int kMostSteps = 40;
// The file on the disk, and the name the user types: the store finds it by letter case.
const QString kFileName = QStringLiteral("Walk.dat");
const QString kTypedName = QStringLiteral("walk.dat");
const QString kCaptionName = QStringLiteral("WALK.DAT");

// One folder for the whole run. In memory where the system offers it: the store
// flushes every record it writes, which on a disk would take most of the time.
QString walkDirectoryTemplate() {
  const QFileInfo shm(QStringLiteral("/dev/shm"));
  const QString base = shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
  return base + QStringLiteral("/vemra-store-walk-XXXXXX");
}

const QString& walkDirectory() {
  static const QTemporaryDir dir(walkDirectoryTemplate());
  static const QString path = dir.path();
  if (!dir.isValid()) failed("temporary folder", __FILE__, __LINE__, dir.errorString());
  return path;
}

QByteArray readFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QByteArray();
  return file.readAll();
}

ScheduleRecord windowRecord(MainWindowModel& main) {
  ScheduleRecord record;
  for (int pos = 0; pos < kCellCount; ++pos) record.setCell(pos, main.cell(pos).caption());
  return record;
}

// A field's bytes without the spaces at its ends, padded again to 15.
QByteArray trimmedField(QByteArray field) {
  while (field.startsWith(' ')) field.remove(0, 1);
  while (field.endsWith(' ')) field.chop(1);
  return field + QByteArray(kCellWidth - field.size(), ' ');
}

class Walk {
 public:
  explicit Walk(const QByteArray& file)
      : dir_(walkDirectory()), path_(dir_ + u'/' + kFileName), files_(dir_) {
    QFile out(path_);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(file) != file.size())
      failed("writing the file", __FILE__, __LINE__, path_);
    out.close();
    for (qsizetype at = 0; at + kRecordBytes <= file.size(); at += kRecordBytes)
      records_.push_back(file.mid(at, kRecordBytes));
    tail_ = file.mid(qsizetype(records_.size()) * kRecordBytes);
    prompter_.typedName = kTypedName;
  }

  ~Walk() {
    program_.reset();  // closes the file
    QFile::remove(path_);
  }

  void open() {
    storeEdits();
    // Storing the open file anew keeps its whole records only; the first opening
    // stores nothing.
    if (opened_ && !records_.empty()) tail_.clear();
    opened_ = true;
    const ScheduleRecord window = windowRecord(main());
    VEMRA_FUZZ_CHECK(program_->run(u"MNUA(0)"), QStringLiteral("open"));
    if (records_.empty()) {
      // An empty file (or one shorter than a record) takes the window as record 1.
      records_.push_back(encodeRecord(window));
      tail_.clear();
    }
    current_ = 1;
    recordShown();
  }

  void next() {
    // At the last record the menu item to append shows; anywhere else it hides.
    appendShown_ = current_ == count();
    if (!appendShown_) ++current_;
    program_->run(u"NextRecord");
    recordShown();
  }

  void previous() {
    storeEdits();
    if (current_ != 1) --current_;
    program_->run(u"PreviousRecord");
    recordShown();
  }

  void append() {
    const bool visible = appendShown_;
    const ScheduleRecord window = windowRecord(main());
    VEMRA_FUZZ_CHECK(program_->run(u"MNU1") == visible, QStringLiteral("MNU1 runs when shown"));
    if (!visible) return;
    records_.push_back(encodeRecord(window));
    tail_.clear();  // the record is written where the tail began, and is longer
    current_ = count();
    recordShown();
  }

  void remove(bool confirm) {
    prompter_.nextQuestion = confirm ? Answer::Ok : Answer::Cancel;
    const size_t before = prompter_.messages.size();
    VEMRA_FUZZ_CHECK(program_->run(u"MNU2"), QStringLiteral("MNU2 is shown once a file is open"));
    if (count() == 1)
      VEMRA_FUZZ_CHECK(prompter_.messages.size() > before &&
                           prompter_.messages[before].title == QStringLiteral("最後のデータです。"),
                       QStringLiteral("the last record's notice"));
    prompter_.nextQuestion = Answer::Ok;
    if (current_ < 1 || current_ > count() || !confirm) return;
    records_.erase(records_.begin() + (current_ - 1));
    tail_.clear();
    if (current_ > count()) current_ = count();
    // The window now shows the record that took the deleted one's place; after the
    // only record it keeps the deleted record's cells and the caption its text.
    if (current_ >= 1)
      recordShown();
    else
      windowChecked_ = false;
  }

  void edit(int pos, const QString& text) {
    main().cell(pos).setCaption(text);
    edited_.insert(pos);
    windowChecked_ = false;
  }

  // What must hold after every step.
  void check() {
    const QByteArray onDisk = readFile(path_);
    QByteArray expected;
    for (const QByteArray& r : records_) expected += r;
    expected += tail_;
    if (onDisk != expected) {
      QString detail = QStringLiteral("file of %1 bytes, expected %2 (%3 records and %4 bytes)")
                           .arg(onDisk.size())
                           .arg(expected.size())
                           .arg(records_.size())
                           .arg(tail_.size());
      for (qsizetype at = 0; at < qMax(onDisk.size(), expected.size()); at += kRecordBytes)
        if (onDisk.mid(at, kRecordBytes) != expected.mid(at, kRecordBytes))
          detail +=
              QStringLiteral("\nrecord %1: %2\nexpected %3")
                  .arg(at / kRecordBytes + 1)
                  .arg(shown(onDisk.mid(at, kRecordBytes)), shown(expected.mid(at, kRecordBytes)));
      failed("the file holds the expected records", __FILE__, __LINE__, detail);
    }
    ScheduleStore& store = program_->store();
    VEMRA_FUZZ_CHECK(store.recordCount() == count() && count() == onDisk.size() / kRecordBytes,
                     QStringLiteral("count %1, expected %2, file of %3 bytes")
                         .arg(store.recordCount())
                         .arg(count())
                         .arg(onDisk.size()));
    VEMRA_FUZZ_CHECK(
        store.currentRecord() == current_,
        QStringLiteral("record %1, expected %2").arg(store.currentRecord()).arg(current_));
    VEMRA_FUZZ_CHECK(store.fileNumber() != 0, QStringLiteral("the file stays open"));
    VEMRA_FUZZ_CHECK(main().menuItem(u"MNU1").isVisible() == appendShown_,
                     QStringLiteral("MNU1 shown only after \"次のﾃﾞｰﾀ\" at the last record"));
    VEMRA_FUZZ_CHECK(!QFileInfo::exists(dir_ + QStringLiteral("/~~Tmp~~.Tmp")),
                     QStringLiteral("no temporary file is left"));
    if (!windowChecked_) return;
    const ScheduleRecord read = decodeRecord(records_.at(static_cast<size_t>(current_ - 1)));
    for (int pos = 0; pos < kCellCount; ++pos)
      VEMRA_FUZZ_CHECK(
          main().cell(pos).caption() == read.shownCell(pos),
          QStringLiteral("record %1 cell %2 shows %3, the file holds %4")
              .arg(current_)
              .arg(pos)
              .arg(fuzz::shown(main().cell(pos).caption()), fuzz::shown(read.shownCell(pos))));
    const QString caption = kCaptionName + QStringLiteral(": ﾚｺｰﾄﾞ ") + signSpaced(current_) +
                            QStringLiteral(" / ") + signSpaced(count());
    VEMRA_FUZZ_CHECK(main().window().caption() == caption,
                     QStringLiteral("caption %1, expected %2")
                         .arg(fuzz::shown(main().window().caption()), fuzz::shown(caption)));
  }

 private:
  MainWindowModel& main() { return program_->main(); }
  qint64 count() const { return static_cast<qint64>(records_.size()); }

  // A record was shown: the window holds it, nothing is edited.
  void recordShown() {
    edited_.clear();
    windowChecked_ = current_ >= 1 && current_ <= count();
  }

  // The change check of "前のﾃﾞｰﾀ" and the file command: when the window's cells
  // differ from the record shown, they take its place in the file.
  void storeEdits() {
    if (current_ < 1 || current_ > count()) return;
    const ScheduleRecord window = windowRecord(main());
    QByteArray& stored = records_.at(static_cast<size_t>(current_ - 1));
    const ScheduleRecord old = decodeRecord(stored);
    ScheduleRecord oldShown;
    for (int pos = 0; pos < kCellCount; ++pos) oldShown.setCell(pos, old.shownCell(pos));
    if (window == oldShown) return;
    const QByteArray written = encodeRecord(window);
    // Each cell not edited is written as it was read: spaces trimmed, an undecodable
    // byte as "?", and byte for byte when its characters have one code each.
    const ScheduleRecord reread = decodeRecord(written);
    for (int pos = 0; pos < kCellCount; ++pos) {
      if (edited_.count(pos) != 0) continue;
      QString expected = old.shownCell(pos);
      expected.replace(QChar(0xFFFD), QLatin1Char('?'));
      VEMRA_FUZZ_CHECK(
          reread.shownCell(pos) == expected,
          QStringLiteral("cell %1 read %2, written back as %3")
              .arg(pos)
              .arg(fuzz::shown(old.shownCell(pos)), fuzz::shown(reread.shownCell(pos))));
      const QByteArray field = stored.mid(pos * kCellWidth, kCellWidth);
      if (isWholeCharacters(field) && isInSingleCodedRows(field) &&
          !old.cell(pos).contains(QChar(0xFFFD)))
        VEMRA_FUZZ_CHECK(
            written.mid(pos * kCellWidth, kCellWidth) == trimmedField(field),
            QStringLiteral("cell %1: field %2 written back as %3")
                .arg(pos)
                .arg(fuzz::shown(field), fuzz::shown(written.mid(pos * kCellWidth, kCellWidth))));
    }
    stored = written;
    tail_.clear();  // a changed record goes in through the rewrite, whole records only
  }

  QString dir_;
  QString path_;
  test::FakeClock clock_;
  WalkPrompter prompter_;
  RecordingBeeper beeper_;
  NoNotifier notifier_;
  MemorySettings settings_;
  PosixFileLayer files_;
  NoLinkOpener links_;
  std::unique_ptr<ProgramModel> program_ = std::make_unique<ProgramModel>(
      Services{clock_, prompter_, beeper_, notifier_, files_, settings_, links_});

  std::vector<QByteArray> records_;  // what the file must hold
  QByteArray tail_;                  // and the incomplete record after them
  qint64 current_ = 0;
  std::set<int> edited_;
  bool windowChecked_ = false;
  bool appendShown_ = false;
  bool opened_ = false;
};

}  // namespace
}  // namespace vemra::fuzz

// The input: the file's length (two bytes, up to five records and a tail), its bytes,
// then one step a byte with what the step needs after it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vemra;
  fuzz::FuzzInput input(data, size);
  const int length = input.number(0, fuzz::kMostRecords * kRecordBytes + kRecordBytes - 1);
  QByteArray file;
  while (file.size() < length && !input.empty()) file.append(static_cast<char>(input.byte()));

  fuzz::Walk walk(file);
  walk.open();
  walk.check();
  for (int step = 0; step < fuzz::kMostSteps && !input.empty(); ++step) {
    switch (input.byte() % 6) {
      case 0:
        walk.next();
        break;
      case 1:
        walk.previous();
        break;
      case 2:
        walk.remove(input.byte() % 4 != 0);
        break;
      case 3:
        walk.append();
        break;
      case 4: {
        const int pos = input.number(0, kCellCount - 1);
        walk.edit(pos, input.text(20));
        break;
      }
      default:
        walk.open();
        break;
    }
    walk.check();
  }
  return 0;
}
