/*
 * Checks the conversion between a schedule record and its fixed-width CP932 bytes. Cell pos takes
 * kCellWidth bytes from pos * kCellWidth, padded with spaces. The table test sets one cell,
 * compares the bytes written and decodes them again; the other tests give the decoder hand-made
 * buffers, or fill the whole record to check the placing.
 */
#include "core/record_codec.h"

#include "core/cp932.h"

#include "tests/support/case_name.h"

#include <gtest/gtest.h>

namespace vemra {
namespace {

// Builds an expected field by padding on the right. It never cuts, so the bytes passed in must not
// be longer than kCellWidth, and a zero byte would end them early.
QByteArray field(const char* bytes) {
  QByteArray b(bytes);
  b.append(QByteArray(kCellWidth - b.size(), ' '));
  return b;
}

// The bytes and the shown text are given separately because the trip may lose something: "  9 "
// keeps its leading spaces in the bytes but is shown as "9".
struct CodecCase {
  const char* name;
  const char16_t* cell;
  QByteArray bytes;       // the 15 bytes written
  const char16_t* shown;  // the cell as shown after reading back
};

class RecordCodec : public ::testing::TestWithParam<CodecCase> {};

// The cut at 15 bytes never splits a character. "AB" and six double-byte characters fill 14 bytes;
// the seventh would need two more, so a space takes the last byte.
TEST_P(RecordCodec, WritesTheFieldAndReadsItBack) {
  const CodecCase& c = GetParam();
  // With 15 bytes a cell, these positions start at bytes 0, 375 and 645.
  for (int pos : {0, 25, 43}) {
    SCOPED_TRACE(pos);
    ScheduleRecord record;
    record.setCell(pos, QStringView(c.cell));
    const QByteArray bytes = encodeRecord(record);
    ASSERT_EQ(bytes.size(), kRecordBytes);
    EXPECT_EQ(bytes.mid(pos * kCellWidth, kCellWidth).toHex(' '), c.bytes.toHex(' '));
    EXPECT_EQ(bytes.left(pos * kCellWidth), QByteArray(pos * kCellWidth, ' '));
    EXPECT_EQ(decodeRecord(bytes).shownCell(pos), QString::fromUtf16(c.shown));
  }
}

// clang-format off
const CodecCase kCodecCases[] = {
    {"Empty", u"", field(""), u""},
    {"SpacesAtTheEnds", u"  9 ", field("  9"), u"9"},
    {"OnlySpaces", u"     ", field(""), u""},
    {"FullWidthSpaceKept", u"\u3000予定", field("\x81\x40\x97\x5c\x92\xe8"), u"\u3000予定"},
    {"Sixteen", u"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNO", u"ABCDEFGHIJKLMNO"},
    {"Twenty", u"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNO", u"ABCDEFGHIJKLMNO"},
    {"EightDoubleByte", u"会議会議会議会議", field("\x89\xef\x8b\x63\x89\xef\x8b\x63\x89\xef\x8b\x63\x89\xef"), u"会議会議会議会"},
    {"StraddlingCharacterLeftOut", u"AB会議会議会議会議", field("AB\x89\xef\x8b\x63\x89\xef\x8b\x63\x89\xef\x8b\x63"), u"AB会議会議会議"},
    {"HalfWidthKana", u"ﾌｧｲﾙ", field("\xcc\xa7\xb2\xd9"), u"ﾌｧｲﾙ"},
    {"FalsePadded", u"FALSE", field("FALSE"), u"FALSE"},
    {"WaveDash", u"9\u301c10", field("9\x81\x60" "10"), u"9\uff5e10"},
    {"MinusSign", u"\u22123", field("\x81\x7c" "3"), u"\uff0d3"},
    {"Yen", u"\u00a5100", field("\x5c" "100"), u"\\100"},
    {"Unrepresentable", u"a\U0001F600b한", field("a?b?"), u"a?b?"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, RecordCodec, ::testing::ValuesIn(kCodecCases), test::CaseName());

// 0x89 opens a two-byte character, such as the 0x89 0xEF in the table above, and here the field
// ends before the second byte. It vanishes from the shown text instead of turning into a
// replacement character.
TEST(RecordCodec, DropsALoneLeadByteAtTheFieldEnd) {
  QByteArray bytes(kRecordBytes, ' ');
  bytes.replace(0, kCellWidth, "ABCDEFGHIJKLMN\x89");
  EXPECT_EQ(decodeRecord(bytes).shownCell(0), "ABCDEFGHIJKLMN");
}

// The record holds U+FFFD in place of the byte 0x80, and CP932 has no code for that character, so
// reading and writing back does not restore the original byte.
TEST(RecordCodec, ShowsUndecodableBytesAsReplacementAndWritesThemAsQuestionMarks) {
  QByteArray bytes(kRecordBytes, ' ');
  bytes.replace(0, 3, "a\x80z");
  const ScheduleRecord record = decodeRecord(bytes);
  EXPECT_EQ(record.shownCell(0), u"a\ufffdz");
  EXPECT_EQ(encodeRecord(record).left(kCellWidth), field("a?z"));
}

// Each cell is filled with its own name, so two cells that changed places would be noticed.
TEST(RecordCodec, KeepsEveryCellInItsPlace) {
  ScheduleRecord record;
  for (int pos = 0; pos < kCellCount; ++pos)
    record.setCell(pos, QString::fromUtf16(kCellNames[static_cast<size_t>(pos)]));
  const QByteArray bytes = encodeRecord(record);
  EXPECT_EQ(bytes.mid(25 * kCellWidth, kCellWidth), field("Fr1"));
  EXPECT_EQ(bytes.mid(43 * kCellWidth, kCellWidth), field("DD2"));
  EXPECT_EQ(decodeRecord(bytes), record);
}

TEST(RecordCodec, ReadsAShortBufferAsSpaces) {
  // Four bytes cover only part of cell 0, and cell 1 lies wholly past the end of the buffer.
  const ScheduleRecord record = decodeRecord(QByteArray("True"));
  EXPECT_EQ(record.shownCell(0), "True");
  EXPECT_EQ(record.shownCell(1), "");
}

// The record counts characters where the encoder counts bytes. These fifteen double-byte
// characters would need 30 bytes, so a cell the record holds in full can still be cut when it is
// encoded.
TEST(ScheduleRecord, HoldsFifteenCharactersACell) {
  ScheduleRecord record;
  EXPECT_EQ(record.cell(7), QString(15, QLatin1Char(' ')));
  record.setCell(7, u"日程の名前がとても長いときに切られる");
  EXPECT_EQ(record.cell(7), u"日程の名前がとても長いときに切");
}

}  // namespace
}  // namespace vemra
