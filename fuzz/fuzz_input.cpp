/*
 * Hands out the fuzzer's bytes from front to back through one shared cursor, so the order in which
 * a target asks decides what each value is made of. Single bytes are the base: numbers are built
 * from them, and a text spends one on its way of reading, then a number on its length. Blocks are
 * cut at the cursor, which then moves past them.
 */
#include "fuzz/fuzz_input.h"

#include <QByteArray>

#include <algorithm>
#include <array>

namespace vemra::fuzz {
namespace {

// The characters of a typed number or time, and some that end one.
constexpr std::array<char16_t, 32> kNumberAlphabet = {
    u'0',      u'1',      u'2',      u'5',      u'9',      u'+',      u'-',      u'.',
    u' ',      u'\t',     u'\n',     u'\r',     u'e',      u'a',      u':',      u',',
    u'０',     u'３',     u'９',     u'－',     u'＋',     u'．',     u'\u3000', u'\u2212',
    u'\u301c', u'\u00a5', u'\u0660', u'\u00a0', u'\ufeff', u'\ufffd', u'\xd800', u'\xdc00',
};

}  // namespace

uint8_t FuzzInput::byte() { return empty() ? 0 : data_[pos_++]; }

int FuzzInput::number(int low, int high) {
  const unsigned span = static_cast<unsigned>(high - low) + 1;
  unsigned value = 0;
  // Takes as many bytes as the span calls for: none for a span of 1, one for 256, two for 257.
  for (unsigned range = 1; range < span && !empty(); range <<= 8) value = (value << 8) | byte();
  return low + static_cast<int>(value % span);
}

QByteArray FuzzInput::rest() {
  QByteArray bytes(reinterpret_cast<const char*>(data_ + pos_),
                   static_cast<qsizetype>(remaining()));
  pos_ = size_;
  return bytes;
}

QString FuzzInput::text(qsizetype maxUnits) {
  const int way = byte() % 3;
  // The text's length in input bytes comes first, so that several texts can follow.
  const int asked = number(0, static_cast<int>(std::min<qsizetype>(maxUnits * 2, 65535)));
  // The asked length may exceed what is left, so it is cut before the pointer is used.
  const size_t length = std::min(remaining(), static_cast<size_t>(asked));
  const auto* bytes = reinterpret_cast<const char*>(data_ + pos_);
  pos_ += length;
  QString text;
  switch (way) {
    case 0:
      text = QString::fromUtf8(bytes, static_cast<qsizetype>(length));
      break;
    case 1:
      // Low byte first; an odd last byte is dropped.
      for (size_t i = 0; i + 1 < length; i += 2)
        text.append(QChar(static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) |
                                                (static_cast<uint8_t>(bytes[i + 1]) << 8))));
      break;
    default:
      for (size_t i = 0; i < length; ++i)
        text.append(
            QChar(kNumberAlphabet[static_cast<uint8_t>(bytes[i]) % kNumberAlphabet.size()]));
      break;
  }
  // One character a byte can give twice maxUnits, hence the cut.
  return text.left(maxUnits);
}

}  // namespace vemra::fuzz
