#pragma once

#include <QByteArrayView>

// The shape of code page 932 bytes, told without the converter: a lead byte
// (0x81-0x9F, 0xE0-0xFC) starts a double-byte character and needs a trail byte
// (0x40-0x7E, 0x80-0xFC) after it; any other byte is a character of its own.
namespace vemra::fuzz {

inline bool isLeadByte(unsigned char b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
inline bool isTrailByte(unsigned char b) {
  return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

// True when `bytes` is a run of whole characters: no lead byte without its trail.
inline bool isWholeCharacters(QByteArrayView bytes) {
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    if (!isLeadByte(static_cast<unsigned char>(bytes[i]))) continue;
    if (i + 1 >= bytes.size() || !isTrailByte(static_cast<unsigned char>(bytes[i + 1])))
      return false;
    ++i;
  }
  return true;
}

// True when every double-byte character of `bytes` has its lead byte in the rows of
// JIS X 0208 (0x81-0x84, 0x88-0x9F, 0xE0-0xEA): those have one code per character, so
// a character read from them is written back as the same two bytes. The rows of the
// NEC and IBM extensions hold characters that have two codes.
inline bool isInSingleCodedRows(QByteArrayView bytes) {
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (!isLeadByte(b)) continue;
    if (!((b >= 0x81 && b <= 0x84) || (b >= 0x88 && b <= 0x9F) || (b >= 0xE0 && b <= 0xEA)))
      return false;
    ++i;
  }
  return true;
}

}  // namespace vemra::fuzz
