// Any bytes read as a record of a schedule file, and any texts typed into the cells:
// a record is always written as 660 bytes of whole characters, and what is read,
// written and read again shows the same cells and writes the same bytes.
#include "core/cell_text.h"
#include "core/record_codec.h"
#include "fuzz/cp932_shape.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_input.h"

#include <cstdint>

namespace vemra::fuzz {
namespace {

void checkWritten(const QByteArray& bytes) {
  VEMRA_FUZZ_CHECK(bytes.size() == kRecordBytes, shown(bytes));
  for (int pos = 0; pos < kCellCount; ++pos)
    VEMRA_FUZZ_CHECK(isWholeCharacters(bytes.mid(pos * kCellWidth, kCellWidth)),
                     QStringLiteral("field %1 of %2").arg(pos).arg(shown(bytes)));
}

// The bytes as they stand in a file (the first 660 of them; missing ones are spaces).
void checkFileRecord(QByteArrayView file) {
  const ScheduleRecord read = decodeRecord(file);
  const QByteArray written = encodeRecord(read);
  checkWritten(written);
  const ScheduleRecord reread = decodeRecord(written);
  for (int pos = 0; pos < kCellCount; ++pos) {
    // A byte that decodes to no character shows as U+FFFD and is written as "?".
    QString expected = read.shownCell(pos);
    expected.replace(QChar(0xFFFD), QLatin1Char('?'));
    VEMRA_FUZZ_CHECK(reread.shownCell(pos) == expected,
                     QStringLiteral("cell %1: read %2, read again %3")
                         .arg(pos)
                         .arg(shown(read.shownCell(pos)), shown(reread.shownCell(pos))));
    if (qsizetype{pos} * kCellWidth >= file.size())
      VEMRA_FUZZ_CHECK(read.shownCell(pos).isEmpty(),
                       QStringLiteral("cell %1 past the end").arg(pos));
    // A field of whole characters that all decode, each with one code, is written back
    // byte for byte (a short buffer's missing bytes being spaces).
    const qsizetype offset = qMin<qsizetype>(file.size(), qsizetype{pos} * kCellWidth);
    QByteArray field =
        file.sliced(offset, qMin<qsizetype>(kCellWidth, file.size() - offset)).toByteArray();
    field.append(QByteArray(kCellWidth - field.size(), ' '));
    const QByteArray fieldWritten = written.mid(pos * kCellWidth, kCellWidth);
    if (isWholeCharacters(field) && isInSingleCodedRows(field) &&
        !read.cell(pos).contains(QChar(0xFFFD)))
      VEMRA_FUZZ_CHECK(fieldWritten == field, QStringLiteral("cell %1: field %2 written %3")
                                                  .arg(pos)
                                                  .arg(shown(field), shown(fieldWritten)));
  }
  const QByteArray rewritten = encodeRecord(reread);
  VEMRA_FUZZ_CHECK(
      rewritten == written,
      QStringLiteral("written %1\nrewritten %2").arg(shown(written), shown(rewritten)));
  VEMRA_FUZZ_CHECK(decodeRecord(rewritten) == reread, shown(rewritten));
}

// The bytes as texts typed into the cells, one after another.
void checkTypedRecord(FuzzInput input) {
  ScheduleRecord typed;
  QString texts[kCellCount];
  for (int pos = 0; pos < kCellCount && !input.empty(); ++pos) {
    texts[pos] = input.text(40);
    typed.setCell(pos, texts[pos]);
  }
  const QByteArray written = encodeRecord(typed);
  checkWritten(written);
  const ScheduleRecord read = decodeRecord(written);
  VEMRA_FUZZ_CHECK(encodeRecord(read) == written, shown(written));
  for (int pos = 0; pos < kCellCount; ++pos) {
    bool ascii = true;
    for (QChar c : texts[pos]) ascii = ascii && c.unicode() < 0x80;
    // A text of ASCII characters comes back as typed, cut after 15, spaces trimmed.
    if (ascii)
      VEMRA_FUZZ_CHECK(read.shownCell(pos) == trimSpaces(fixedWidth(texts[pos], kCellWidth)),
                       QStringLiteral("cell %1: typed %2, read %3")
                           .arg(pos)
                           .arg(shown(texts[pos]), shown(read.shownCell(pos))));
  }
}

}  // namespace
}  // namespace vemra::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vemra;
  const auto* bytes = reinterpret_cast<const char*>(data);
  fuzz::checkFileRecord(
      QByteArrayView(bytes, static_cast<qsizetype>(qMin<size_t>(size, kRecordBytes))));
  fuzz::checkTypedRecord(fuzz::FuzzInput(data, size));
  return 0;
}
