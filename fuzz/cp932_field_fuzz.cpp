// Any text written into a field of any width, and any bytes read as code page 932:
// a field is exactly its width of whole characters, the longest such start of the
// text's own encoding, and reading never yields more characters than bytes.
#include "core/cell_text.h"
#include "core/cp932.h"
#include "fuzz/cp932_shape.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_input.h"

#include <cstdint>

namespace vemra::fuzz {
namespace {

void checkField(const QString& text, int width) {
  const QByteArray field = cp932::encodeField(text, width);
  const QString what =
      QStringLiteral("%1 in %2 bytes: %3").arg(shown(text)).arg(width).arg(shown(field));
  VEMRA_FUZZ_CHECK(field.size() == width, what);
  VEMRA_FUZZ_CHECK(isWholeCharacters(field), what);
  // Every character of the text takes at most two bytes, so 4 bytes a unit hold it all.
  const QByteArray whole = cp932::encodeField(text, text.size() * 2 + 4);
  qsizetype fits = 0;
  for (qsizetype i = 0; i < whole.size();) {
    const qsizetype next = i + (isLeadByte(static_cast<unsigned char>(whole[i])) ? 2 : 1);
    if (next > width) break;
    fits = i = next;
  }
  VEMRA_FUZZ_CHECK(field == whole.left(fits) + QByteArray(width - fits, ' '),
                   QStringLiteral("%1, whole %2").arg(what, shown(whole)));
  VEMRA_FUZZ_CHECK(cp932::encodeField(cp932::decode(field), width) == field, what);
}

void checkDecode(const QByteArray& bytes) {
  const QString text = cp932::decode(bytes);
  VEMRA_FUZZ_CHECK(codePointCount(text) <= bytes.size(),
                   QStringLiteral("%1 read %2").arg(shown(bytes), shown(text)));
  VEMRA_FUZZ_CHECK(text.isValidUtf16(), shown(bytes));
}

}  // namespace
}  // namespace vemra::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vemra::fuzz;
  FuzzInput input(data, size);
  const int width = input.number(0, 40);
  const QString text = input.text(64);
  checkField(text, width);
  checkDecode(input.rest());
  return 0;
}
