#pragma once

#include "core/controls.h"
#include "core/record.h"

#include <QHash>

#include <array>
#include <deque>

// The model of the main window FORM1: every control it has, the cells of the
// schedule record in use among them, and the working cells that hold state and are
// never shown.
namespace vemra {

// The controls of one schedule slot, by role.
struct SlotControls {
  Frame& frame;  // its caption is the slot's name cell
  // Start row: title, hour cell, "時", minute cell, "分", "設定時刻まで", countdown.
  Label& startTitle;
  Label& startHour;
  Label& startHourUnit;
  Label& startMinute;
  Label& startMinuteUnit;
  Label& startCaption;
  Label& startCountdown;
  // End row, likewise.
  Label& endTitle;
  Label& endHour;
  Label& endHourUnit;
  Label& endMinute;
  Label& endMinuteUnit;
  Label& endCaption;
  Label& endCountdown;
  Label& endedMark;  // "終了"
  // Working cells.
  Label& startFlag;  // ahead flags, "1" or "0"
  Label& endFlag;
  Label& startTimeNumber;  // TM1, TM3, ...
  Label& endTimeNumber;    // TM2, TM4, ...
  CheckBox& startSwitch;   // CH1(k-1)
  CheckBox& endSwitch;     // CH2(1) for slot 1, CH2(0) for slot 2, CH2(k-1) after
};

inline constexpr int kSlotCount = 5;

class MainWindowModel {
 public:
  MainWindowModel();
  MainWindowModel(const MainWindowModel&) = delete;
  MainWindowModel& operator=(const MainWindowModel&) = delete;

  Window& window() { return window_; }
  const Window& window() const { return window_; }

  // Any label or frame by its control name ("L8", "Fr1", "La32(2)", "TIM"). An
  // unknown name is a fault of the program and stops it (noSuchControl).
  Label& label(QStringView name);
  const Label& label(QStringView name) const;
  bool hasLabel(QStringView name) const { return labels_.contains(name.toString()); }

  // Slot 1 to 5.
  SlotControls& slot(int number) { return slots_.at(static_cast<size_t>(number - 1)); }

  // The control holding the record cell at `position` (0-based, record order).
  Label& cell(int position) { return *cells_.at(static_cast<size_t>(position)); }
  const Label& cell(int position) const { return *cells_.at(static_cast<size_t>(position)); }

  // Slot-count selection Op1(0)..Op1(4) and the switches CH1(0..4), CH2(0..4).
  OptionGroup& slotCountSelection() { return slotCount_; }
  CheckBox& startSwitch(int index) { return *ch1_.at(static_cast<size_t>(index)); }
  CheckBox& endSwitch(int index) { return *ch2_.at(static_cast<size_t>(index)); }

  MenuItem& menuItem(QStringView name);
  bool hasMenuItem(QStringView name) const { return menu_.contains(name.toString()); }

  // Every control, for views and tests that walk them all.
  const std::deque<Label>& labels() const { return labelStore_; }
  std::deque<Label>& labels() { return labelStore_; }
  std::deque<MenuItem>& menuItems() { return menuStore_; }

  // Whether anything differs from what the view last drew.
  bool hasPending() const;
  void markPushed();

 private:
  Label& addLabel(const QString& name, LabelState state);

  Window window_;
  std::deque<Label> labelStore_;
  QHash<QString, Label*> labels_;
  std::deque<MenuItem> menuStore_;
  QHash<QString, MenuItem*> menu_;
  OptionGroup slotCount_;
  std::array<std::unique_ptr<CheckBox>, kSlotCount> ch1_;
  std::array<std::unique_ptr<CheckBox>, kSlotCount> ch2_;
  std::array<Label*, kCellCount> cells_{};
  std::deque<SlotControls> slots_;
};

}  // namespace vemra
