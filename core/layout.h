#pragma once

#include "core/controls.h"

#include <span>

// The layouts of the two windows as data: every position and size (in twips), font,
// colour, caption and start-up visibility, one row a control. The models take their
// start-up state from these rows and the views build their widgets from them, so
// the two can never disagree.
namespace vemra::layout {

enum class Kind { Label, Frame, Button, Option, Check, TextBox };

struct Font {
  const char16_t* family = nullptr;  // nullptr: the window's font
  double points = 0;
  bool bold = false;
  bool italic = false;
};

// A colour that is not set: the default text colour, or no background (transparent).
inline constexpr quint32 kUnset = 0xFF000000u;

enum Flag : unsigned {
  kHidden = 1u << 0,       // not visible at start-up
  kTransparent = 1u << 1,  // a label that paints no background
  kAutoSize = 1u << 2,     // a label sized to its text
  kCentred = 1u << 3,      // text centred in its box
  kChecked = 1u << 4,      // a check box set at start-up
};

struct Row {
  const char16_t* name;
  Kind kind;
  const char16_t* parent;  // the containing frame, or nullptr for the window
  Rect rect;
  const char16_t* caption;
  Font font;
  quint32 foreground = kUnset;
  quint32 background = kUnset;
  unsigned flags = 0;

  bool has(Flag flag) const { return (flags & flag) != 0; }
  LabelState labelState() const;
};

}  // namespace vemra::layout
