#pragma once

#include "core/layout.h"

#include <QFont>
#include <QFontMetrics>

#include <span>

// The faces the layouts name do not exist on this desktop; each is mapped to a
// Debian stand-in. Without the mapping Qt picks a face by locale, which gives
// Chinese glyph shapes under a Chinese locale.
namespace vemra {

struct FontSubstitution {
  const char16_t* face;                   // as the layouts name it
  std::span<const char* const> standIns;  // Debian families, in order of preference
};

std::span<const FontSubstitution> fontSubstitutions();

// Registers every mapping with QFont::insertSubstitutions.
void installFontSubstitutions();

// A layout row's font; a row without a face of its own takes the window's font.
QFont layoutFont(const layout::Font& font, const layout::Font& windowFont);

// `font` drawing from its own face alone when that face has every character of
// `text`, else `font` as it is. Qt then sorts the installed fonts for no fallback
// face for the scripts of the text (about a millisecond for each at its first use).
QFont inOneFace(const QString& text, const QFont& font);

// inOneFace for many texts in one font, the face looked up once.
class OneFace {
 public:
  explicit OneFace(const QFont& font);
  // The font asked for.
  const QFont& font() const { return font_; }
  // inOneFace(text, font()).
  QFont forText(const QString& text) const;

 private:
  QFont font_;
  QFont one_;
  QFontMetrics metrics_;
};

}  // namespace vemra
