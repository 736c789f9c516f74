#pragma once

#include "core/command_table.h"
#include "core/controls.h"

#include <QHash>

#include <array>
#include <deque>
#include <functional>
#include <memory>

// The model of the entry dialog Form2: every control it has, its field rules
// attached to its boxes, and its commands. It lives from an opening of the dialog
// until the dialog is committed, cancelled or closed; the program then discards it.
namespace vemra {

class Clock;
class MainWindowModel;

// The controls of one slot of the dialog, by role.
struct EntrySlot {
  Frame& frame;       // Fr1..Fr5 of the dialog
  Label& nameClear;   // " 日程項目"
  Label& startClear;  // "時刻設定１"
  Label& endClear;    // "時刻設定２"
  TextBox& name;
  TextBox& startText;  // the caption of the main window's start row
  TextBox& startHour;
  TextBox& startMinute;
  CheckBox& startCheck;  // CH1(2(k-1))
  TextBox& endText;
  TextBox& endHour;
  TextBox& endMinute;
  CheckBox& endCheck;  // CH1(2(k-1)+1)
};

inline constexpr int kEntrySlotCount = 5;

class EntryDialogModel {
 public:
  // Builds the dialog in its creation state (hidden, 624 twips high, no slot count,
  // every frame hidden) with its rules attached. `main` and `clock` must outlive it.
  EntryDialogModel(MainWindowModel& main, const Clock& clock);
  ~EntryDialogModel();
  EntryDialogModel(const EntryDialogModel&) = delete;
  EntryDialogModel& operator=(const EntryDialogModel&) = delete;

  Window& window() { return window_; }
  const Window& window() const { return window_; }

  // Any label or frame, text box or check box by control name. An unknown name is a
  // fault of the program and stops it (noSuchControl).
  Label& label(QStringView name);
  bool hasLabel(QStringView name) const { return labels_.contains(name.toString()); }
  TextBox& textBox(QStringView name);
  bool hasTextBox(QStringView name) const { return boxes_.contains(name.toString()); }
  // The "記載" boxes CH1(0)..CH1(9).
  CheckBox& check(int index) { return *checks_.at(static_cast<size_t>(index)); }
  // The slot-count options Op1(0)..Op1(4); selecting one runs the slot-count action.
  OptionGroup& slotCount() { return slotCount_; }
  const OptionGroup& slotCount() const { return slotCount_; }
  // The menu item mnua(1) "日付設定".
  MenuItem& dateMenu() { return dateMenu_; }

  // Slot 1 to 5.
  EntrySlot& slot(int number) { return slots_.at(static_cast<size_t>(number - 1)); }
  Frame& dateFrame() { return *dateFrame_; }

  // Opens the dialog, or refills it when it is open: everything is taken from the
  // main window, and the dialog is shown and brought up.
  void open();

  // Runs the click of a button, clickable label or the menu item, named as the
  // control is ("C1", "Command1", "OK", "Label3", "YYA", "mnua(1)"). Unknown names,
  // a hidden menu item and a closed dialog do nothing; returns whether a command ran.
  bool run(QStringView control);
  // Whether a click on the control runs a command (the labels that act, the buttons).
  bool hasCommand(QStringView control) const { return commands_.contains(control); }
  // Registers the command of a control, replacing any it had.
  void addCommand(const QString& control, std::function<void()> command);
  // The title bar's close box: the dialog closes without writing.
  void closeBox() { close(); }

  // True once the dialog has been committed, cancelled or closed: the owner then
  // discards it.
  bool isClosed() const { return closed_; }

  // Set by each opening, cleared by the view once it has brought the window up.
  bool takeRaiseRequest();

  // Every control, for the view and tests that walk them all.
  std::deque<Label>& labels() { return labelStore_; }
  std::deque<TextBox>& textBoxes() { return boxStore_; }

  bool hasPending() const;
  void markPushed();

 private:
  void slotCountAction(int index);
  void takeDate();
  void close();

  MainWindowModel& main_;
  const Clock& clock_;
  Window window_;
  std::deque<Label> labelStore_;
  QHash<QString, Label*> labels_;
  std::deque<TextBox> boxStore_;
  QHash<QString, TextBox*> boxes_;
  std::array<std::unique_ptr<CheckBox>, 2 * kEntrySlotCount> checks_;
  OptionGroup slotCount_;
  MenuItem dateMenu_;
  Frame* dateFrame_ = nullptr;
  std::deque<EntrySlot> slots_;
  CommandTable commands_;
  bool closed_ = false;
  bool raise_ = false;
};

}  // namespace vemra
