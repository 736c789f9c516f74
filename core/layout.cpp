#include "core/layout.h"

namespace vemra::layout {

LabelState Row::labelState() const {
  LabelState s;
  s.caption = caption ? QString::fromUtf16(caption) : QString();
  s.visible = !has(kHidden);
  s.rect = rect;
  s.foreground = rgb(foreground == kUnset ? 0x000000 : foreground);
  s.background = rgb(background);  // kUnset stays: no background of its own
  return s;
}

}  // namespace vemra::layout
