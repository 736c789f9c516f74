#pragma once

#include "core/controls.h"

#include <QRect>

#include <algorithm>
#include <cmath>

// The layouts are in twips; this desktop draws at 15 twips per pixel (96 DPI), and
// Qt's own scaling serves high-DPI screens.
namespace vemra {

inline constexpr int kTwipsPerPixel = 15;

inline int twipsToPixels(Twips twips) {
  return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerPixel));
}

inline QRect twipsToPixels(const Rect& r) {
  return QRect(twipsToPixels(r.left), twipsToPixels(r.top), twipsToPixels(r.width),
               twipsToPixels(r.height));
}

// The outer heights the program sets (1308, 3150, ... 8000 twips) were made for a
// window with a title bar, border and menu bar of 618 twips; the window manager adds
// its own title bar here, so the client area gets what is left, and never less than
// the clock band (1332 twips) that is always shown.
inline constexpr Twips kMainDecoration = 618;
inline constexpr Twips kClockBand = 1332;

inline int mainClientHeightPixels(Twips outerHeight) {
  return twipsToPixels(std::max(outerHeight - kMainDecoration, kClockBand));
}

}  // namespace vemra
