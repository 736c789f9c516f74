#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <vector>

// The controls of the two windows as plain values. Models hold them; views draw
// them. A setter that really changes a value raises the control's response at once,
// nested inside the statement that set it, and marks the change as pending for the
// view; writing the value a control already holds does nothing at all.
//
// Each control keeps the state it had when a view last pushed it, so `pending()`
// tells which fields differ from what the screen shows: a value changed and changed
// back within one event is no change, and costs no repaint.
namespace vemra {

using Twips = int;

// An RGB colour, 0xRRGGBB.
struct Rgb {
  quint32 value = 0;
  friend bool operator==(Rgb, Rgb) = default;
};
constexpr Rgb rgb(quint32 value) { return Rgb{value}; }

struct Rect {
  Twips left = 0;
  Twips top = 0;
  Twips width = 0;
  Twips height = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

// Fields of a control, as bits of `pending()`.
enum Field : unsigned {
  kCaption = 1u << 0,  // a label's or frame's caption, a text box's text, a window's caption
  kVisible = 1u << 1,
  kGeometry = 1u << 2,  // position and size; for a window its outer height
  kForeground = 1u << 3,
  kBackground = 1u << 4,
  kValue = 1u << 5,     // a check box's value, an option's selection, a menu item's check mark,
                        // a window's minimised state
  kEnabled = 1u << 6,   // whether a button or menu item answers clicks
  kStacking = 1u << 7,  // a window kept above the others
  kToolTip = 1u << 8,   // the text shown while the pointer rests on a label or frame
};

// What every control has: a name (the one the window layouts give, such as "L8" or
// "CH2(0)") and the bookkeeping of what the view has not yet shown.
template <typename State>
class Control {
 public:
  explicit Control(QString name, State initial)
      : name_(std::move(name)), state_(initial), pushed_(std::move(initial)) {}
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const QString& name() const { return name_; }

  // The fields that differ from the state last pushed to a view. A control not
  // written since it was last pushed has none, found without comparing its fields:
  // a tick writes a few controls of many.
  unsigned pending() const { return written_ ? state_.differences(pushed_) : 0; }
  // The view calls this once it has drawn the current state.
  void markPushed() {
    if (!written_) return;
    pushed_ = state_;
    written_ = false;
  }

 protected:
  const State& state() const { return state_; }
  // The state to change: every write goes through here.
  State& edit() {
    written_ = true;
    return state_;
  }

 private:
  QString name_;
  State state_;
  State pushed_;
  bool written_ = false;
};

struct LabelState {
  QString caption;
  bool visible = true;
  Rect rect;
  Rgb foreground;
  Rgb background;
  QString toolTip = {};  // plain text, lines apart; empty for none
  unsigned differences(const LabelState& o) const;
};

// A label or a frame: caption, visibility, geometry and colours. Labels take no
// responses; where a click on one does something, the view calls a model command.
class Label : public Control<LabelState> {
 public:
  Label(QString name, LabelState initial) : Control(std::move(name), std::move(initial)) {}

  const QString& caption() const { return state().caption; }
  bool isVisible() const { return state().visible; }
  const Rect& rect() const { return state().rect; }
  Rgb foreground() const { return state().foreground; }
  Rgb background() const { return state().background; }
  const QString& toolTip() const { return state().toolTip; }

  void setCaption(const QString& caption) { edit().caption = caption; }
  void setVisible(bool visible) { edit().visible = visible; }
  void setTop(Twips top) { edit().rect.top = top; }
  void setHeight(Twips height) { edit().rect.height = height; }
  void setForeground(Rgb colour) { edit().foreground = colour; }
  void setBackground(Rgb colour) { edit().background = colour; }
  void setToolTip(const QString& text) { edit().toolTip = text; }
};
using Frame = Label;

struct TextBoxState {
  QString text;
  bool visible = true;
  unsigned differences(const TextBoxState& o) const;
};

// A text box whose change response runs on every real change of its text, whether
// the user typed it or the program set it; a response that rewrites its own box runs
// again, nested, for the new text.
class TextBox : public Control<TextBoxState> {
 public:
  TextBox(QString name, TextBoxState initial) : Control(std::move(name), std::move(initial)) {}

  const QString& text() const { return state().text; }
  bool isVisible() const { return state().visible; }
  void setText(const QString& text);
  void setVisible(bool visible) { edit().visible = visible; }
  void onChange(std::function<void()> response) { onChange_ = std::move(response); }

 private:
  std::function<void()> onChange_;
};

struct CheckBoxState {
  int value = 0;
  bool visible = true;
  unsigned differences(const CheckBoxState& o) const;
};

// A check box holding a whole number: 1 is on; any other value counts as off.
class CheckBox : public Control<CheckBoxState> {
 public:
  CheckBox(QString name, CheckBoxState initial) : Control(std::move(name), std::move(initial)) {}

  int value() const { return state().value; }
  bool isOn() const { return state().value == 1; }
  void setValue(int value);
  void onChange(std::function<void()> response) { onChange_ = std::move(response); }

 private:
  std::function<void()> onChange_;
};

struct OptionState {
  bool selected = false;
  unsigned differences(const OptionState& o) const;
};

class OptionGroup;

// One option button of a group; its selection is changed through the group.
class OptionButton : public Control<OptionState> {
 public:
  OptionButton(QString name) : Control(std::move(name), OptionState{}) {}
  bool isSelected() const { return state().selected; }

 private:
  friend class OptionGroup;
};

// Option buttons that exclude each other. Selecting one clears the others and then
// raises the group's response with the index of the option that became selected;
// clearing an option, or selecting the one already selected, raises nothing.
class OptionGroup {
 public:
  // Names "base(0)" .. "base(count-1)".
  OptionGroup(const QString& base, int count);
  OptionGroup(const OptionGroup&) = delete;
  OptionGroup& operator=(const OptionGroup&) = delete;

  int size() const { return static_cast<int>(options_.size()); }
  OptionButton& at(int index) { return *options_.at(static_cast<size_t>(index)); }
  const OptionButton& at(int index) const { return *options_.at(static_cast<size_t>(index)); }
  bool isSelected(int index) const { return at(index).isSelected(); }
  // The selected index, or -1.
  int selected() const;

  void select(int index);
  void clear(int index);
  // Selects `index` when `on`, clears it otherwise.
  void set(int index, bool on) { on ? select(index) : clear(index); }
  void onSelect(std::function<void(int)> response) { onSelect_ = std::move(response); }

 private:
  std::vector<std::unique_ptr<OptionButton>> options_;
  std::function<void(int)> onSelect_;
};

struct MenuItemState {
  bool visible = true;
  bool checked = false;
  QString caption = {};  // "&" marks the access key
  bool enabled = true;   // false: greyed, it answers neither a click nor its shortcut
  unsigned differences(const MenuItemState& o) const;
};

// A menu item: shown or hidden, checked or not, with its caption. The caption starts
// as the menu table's and stays so, but for an item that reports a state in words;
// the shortcut never changes and lives in the table. A hidden item does not answer its
// shortcut.
class MenuItem : public Control<MenuItemState> {
 public:
  MenuItem(QString name, MenuItemState initial) : Control(std::move(name), std::move(initial)) {}
  bool isVisible() const { return state().visible; }
  bool isChecked() const { return state().checked; }
  const QString& caption() const { return state().caption; }
  bool isEnabled() const { return state().enabled; }
  void setVisible(bool visible) { edit().visible = visible; }
  void setChecked(bool checked) { edit().checked = checked; }
  void setCaption(const QString& caption) { edit().caption = caption; }
  void setEnabled(bool enabled) { edit().enabled = enabled; }
};

struct WindowState {
  QString caption;
  bool visible = false;
  Twips outerHeight = 0;
  bool minimised = false;
  Rgb background;
  bool keepAbove = false;
  unsigned differences(const WindowState& o) const;
};

// A top-level window: caption, visibility, outer height in twips (the height the
// program sets; the view maps it to this desktop), minimised state and background.
class Window : public Control<WindowState> {
 public:
  Window(QString name, WindowState initial) : Control(std::move(name), std::move(initial)) {}
  const QString& caption() const { return state().caption; }
  bool isVisible() const { return state().visible; }
  Twips outerHeight() const { return state().outerHeight; }
  bool isMinimised() const { return state().minimised; }
  Rgb background() const { return state().background; }

  void setCaption(const QString& caption) { edit().caption = caption; }
  void setVisible(bool visible) { edit().visible = visible; }
  void setOuterHeight(Twips height) { edit().outerHeight = height; }
  // Set by the view when the user minimises or restores the window.
  void setMinimised(bool minimised) { edit().minimised = minimised; }
  void setBackground(Rgb colour) { edit().background = colour; }
  // Kept above the other windows of the desktop, where the desktop allows it.
  bool keepsAbove() const { return state().keepAbove; }
  void setKeepAbove(bool above) { edit().keepAbove = above; }
};

// A control looked up by a name its window does not have: a fault of the program, so
// it stops here, naming the control, in every build rather than going on with a null
// pointer. `lookup` names the function that looked.
[[noreturn]] void noSuchControl(const char* lookup, QStringView name);

}  // namespace vemra
