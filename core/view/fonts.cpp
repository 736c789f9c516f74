#include "core/view/fonts.h"

#include <QFontMetrics>
#include <QStringList>

namespace vemra {
namespace {

// The stand-ins are sized and shaped close to the faces the boxes were made for;
// Nimrod's digits need Liberation Serif, since fontconfig's default serif is too
// wide for "23:59:59".
constexpr const char* kProportionalGothic[] = {"IPAPGothic", "Noto Sans CJK JP"};
constexpr const char* kGothic[] = {"IPAGothic", "Noto Sans CJK JP"};
constexpr const char* kRounded[] = {"MotoyaLMaru"};
constexpr const char* kBrush[] = {"AoyagiKouzanFontT"};
constexpr const char* kPop[] = {"RocknRoll One"};
constexpr const char* kSerif[] = {"Liberation Serif"};

const FontSubstitution kSubstitutions[] = {
    {u"ＭＳ Ｐゴシック", kProportionalGothic},
    {u"ＭＳ ゴシック", kGothic},
    {u"HG丸ｺﾞｼｯｸM-PRO", kRounded},
    {u"HG正楷書体-PRO", kBrush},
    {u"ＤＦPOP体", kPop},
    {u"Nimrod", kSerif},
};

}  // namespace

std::span<const FontSubstitution> fontSubstitutions() { return kSubstitutions; }

void installFontSubstitutions() {
  for (const FontSubstitution& s : kSubstitutions) {
    const QString face = QString::fromUtf16(s.face);
    QStringList standIns;
    for (const char* family : s.standIns) standIns << QString::fromLatin1(family);
    // Replace rather than add, so that a second call leaves the same order.
    QFont::removeSubstitutions(face);
    QFont::insertSubstitutions(face, standIns);
  }
}

QFont layoutFont(const layout::Font& font, const layout::Font& windowFont) {
  const layout::Font& f = font.family ? font : windowFont;
  QFont q(QString::fromUtf16(f.family));
  q.setPointSizeF(f.points);
  q.setBold(f.bold);
  q.setItalic(f.italic);
  return q;
}

QFont inOneFace(const QString& text, const QFont& font) { return OneFace(font).forText(text); }

namespace {

QFont withoutMerging(QFont font) {
  font.setStyleStrategy(QFont::NoFontMerging);
  return font;
}

}  // namespace

OneFace::OneFace(const QFont& font) : font_(font), one_(withoutMerging(font)), metrics_(one_) {}

QFont OneFace::forText(const QString& text) const {
  for (char32_t c : text.toUcs4())
    if (!metrics_.inFontUcs4(c)) return font_;
  return one_;
}

}  // namespace vemra
