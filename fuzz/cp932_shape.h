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

}  // namespace vemra::fuzz
