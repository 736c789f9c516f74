#include "core/cp932.h"

#include <iconv.h>
#include <cerrno>

namespace vemra::cp932 {
namespace {

// One conversion descriptor per direction and thread, opened on first use: iconv
// descriptors carry state and are not to be shared between threads.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (valid()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() const { return cd_; }
  void reset() const { iconv(cd_, nullptr, nullptr, nullptr, nullptr); }

 private:
  iconv_t cd_;
};

const Converter& encoder() {
  thread_local const Converter c("CP932", "UTF-8");
  return c;
}

const Converter& decoder() {
  thread_local const Converter c("UTF-8", "CP932");
  return c;
}

// Converts one character given as UTF-8; returns its code page 932 bytes, or an empty
// array when the code page has no such character.
QByteArray encodeChar(const Converter& cd, QByteArray utf8) {
  char out[8];
  char* in = utf8.data();
  size_t inLeft = static_cast<size_t>(utf8.size());
  char* outPtr = out;
  size_t outLeft = sizeof out;
  cd.reset();
  if (iconv(cd.get(), &in, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) || inLeft != 0)
    return {};
  return QByteArray(out, static_cast<qsizetype>(sizeof out - outLeft));
}

}  // namespace

QByteArray encodeField(QStringView text, qsizetype maxBytes) {
  QByteArray result;
  result.reserve(maxBytes);
  const Converter& cd = encoder();
  for (qsizetype i = 0; i < text.size(); ++i) {
    qsizetype units = 1;
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) units = 2;
    QByteArray bytes;
    const char16_t c = text[i].unicode();
    if (c < 0x80) {
      bytes = QByteArray(1, static_cast<char>(c));
    } else if (cd.valid()) {
      bytes = encodeChar(cd, text.mid(i, units).toUtf8());
    }
    // Decision: a character the code page cannot represent is written as "?".
    if (bytes.isEmpty()) bytes = QByteArrayLiteral("?");
    // Decision: a double-byte character that would straddle the field's last byte is
    // left out; the field ends in a space instead.
    if (result.size() + bytes.size() > maxBytes) break;
    result.append(bytes);
    i += units - 1;
  }
  result.append(QByteArray(maxBytes - result.size(), ' '));
  return result;
}

QString decode(QByteArrayView bytes) {
  const Converter& cd = decoder();
  QByteArray utf8;
  utf8.reserve(bytes.size() * 3);
  if (!cd.valid()) return QString::fromLatin1(bytes.data(), bytes.size());
  cd.reset();
  QByteArray input = bytes.toByteArray();
  char* in = input.data();
  size_t inLeft = static_cast<size_t>(input.size());
  char buffer[256];
  while (inLeft > 0) {
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    const size_t rc = iconv(cd.get(), &in, &inLeft, &outPtr, &outLeft);
    utf8.append(buffer, static_cast<qsizetype>(sizeof buffer - outLeft));
    if (rc != static_cast<size_t>(-1)) continue;
    if (errno == E2BIG) continue;
    if (errno == EINVAL) break;  // a lead byte without its trail byte at the end: dropped
    // EILSEQ: a byte that starts no character of the code page.
    utf8.append("\xEF\xBF\xBD");
    ++in;
    --inLeft;
    cd.reset();
  }
  return QString::fromUtf8(utf8);
}

}  // namespace vemra::cp932
