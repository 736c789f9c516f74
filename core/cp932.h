#pragma once

#include <QByteArray>
#include <QString>

// Conversion between the program's text and code page 932, the encoding of the
// schedule file. glibc's iconv does the work: it writes the characters that Linux
// input methods produce for marks a Japanese user types (U+301C 〜, U+2212 −,
// U+00A5 ¥) as the bytes code page 932 files hold for them (0x8160, 0x817C, 0x5C).
namespace vemra::cp932 {

// Encodes `text` and keeps at most `maxBytes` bytes of whole characters: a
// double-byte character that would straddle the limit is left out, and the result is
// padded with spaces to exactly `maxBytes`. A character that code page 932 cannot
// represent is written as "?".
QByteArray encodeField(QStringView text, qsizetype maxBytes);

// Decodes bytes of code page 932. A lone lead byte at the end (as a byte cut of other
// writers leaves it) is dropped; any other byte that does not decode becomes U+FFFD.
// Code page 932's own characters come back: 0x8160 as U+FF5E, 0x817C as U+FF0D,
// 0x5C as U+005C.
QString decode(QByteArrayView bytes);

}  // namespace vemra::cp932
