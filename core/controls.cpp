#include "core/controls.h"

namespace vemra {
namespace {
unsigned bit(bool differs, Field field) { return differs ? unsigned{field} : 0u; }
}  // namespace

unsigned LabelState::differences(const LabelState& o) const {
  return bit(caption != o.caption, kCaption) | bit(visible != o.visible, kVisible) |
         bit(rect != o.rect, kGeometry) | bit(foreground != o.foreground, kForeground) |
         bit(background != o.background, kBackground) | bit(toolTip != o.toolTip, kToolTip);
}

unsigned TextBoxState::differences(const TextBoxState& o) const {
  return bit(text != o.text, kCaption) | bit(visible != o.visible, kVisible);
}

unsigned CheckBoxState::differences(const CheckBoxState& o) const {
  return bit(value != o.value, kValue) | bit(visible != o.visible, kVisible);
}

unsigned OptionState::differences(const OptionState& o) const {
  return bit(selected != o.selected, kValue);
}

unsigned MenuItemState::differences(const MenuItemState& o) const {
  return bit(visible != o.visible, kVisible) | bit(checked != o.checked, kValue) |
         bit(caption != o.caption, kCaption) | bit(enabled != o.enabled, kEnabled);
}

unsigned WindowState::differences(const WindowState& o) const {
  return bit(caption != o.caption, kCaption) | bit(visible != o.visible, kVisible) |
         bit(outerHeight != o.outerHeight, kGeometry) | bit(minimised != o.minimised, kValue) |
         bit(background != o.background, kBackground) | bit(keepAbove != o.keepAbove, kStacking);
}

void TextBox::setText(const QString& text) {
  if (state().text == text) return;
  edit().text = text;
  if (onChange_) onChange_();
}

void CheckBox::setValue(int value) {
  if (state().value == value) return;
  edit().value = value;
  if (onChange_) onChange_();
}

OptionGroup::OptionGroup(const QString& base, int count) {
  // Options are held by pointer because a control can be neither copied nor moved.
  options_.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i)
    options_.push_back(std::make_unique<OptionButton>(QStringLiteral("%1(%2)").arg(base).arg(i)));
}

int OptionGroup::selected() const {
  for (int i = 0; i < size(); ++i)
    if (isSelected(i)) return i;
  return -1;
}

void OptionGroup::select(int index) {
  if (isSelected(index)) return;
  for (auto& option : options_) option->edit().selected = false;
  at(index).edit().selected = true;
  if (onSelect_) onSelect_(index);
}

void OptionGroup::clear(int index) { at(index).edit().selected = false; }

void noSuchControl(const char* lookup, QStringView name) {
  qFatal("%s: no control named \"%s\"", lookup, qUtf8Printable(name.toString()));
}

}  // namespace vemra
