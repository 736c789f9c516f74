#pragma once

#include "core/controls.h"

#include <QColor>

namespace vemra {

// A model's colour (0xRRGGBB) as the opaque colour a widget draws. The top byte
// carries no alpha: the layouts use it only to mark a colour that is not set
// (layout::kUnset), which callers handle before they get here.
inline QColor toColour(Rgb c) {
  return QColor(static_cast<int>((c.value >> 16) & 0xFF), static_cast<int>((c.value >> 8) & 0xFF),
                static_cast<int>(c.value & 0xFF));
}

}  // namespace vemra
