#include "entry/opening.h"

#include "core/cell_text.h"
#include "entry/entry_dialog.h"
#include "entry/today.h"
#include "main_window/main_window.h"

namespace vemra {
namespace {

// A time whose hour cell reads 0 is no time: both boxes open empty. Otherwise the
// hour opens as stored and the minute without its leading zero ("05" opens as "5").
void fillTime(TextBox& hour, TextBox& minute, const Label& hourCell, const Label& minuteCell) {
  if (numericValue(hourCell.caption()) != 0) {
    hour.setText(hourCell.caption());
    minute.setText(plainNumber(numericValue(minuteCell.caption())));
  } else {
    hour.setText(QString());
    minute.setText(QString());
  }
}

}  // namespace

void fillFromMainWindow(EntryDialogModel& dialog, MainWindowModel& main, const Clock& clock) {
  TextBox& year = dialog.textBox(u"YY");
  TextBox& month = dialog.textBox(u"MM");
  TextBox& day = dialog.textBox(u"DD");
  if (numericValue(main.label(u"FYY").caption()) > 0) {
    year.setText(main.label(u"FYY").caption());
    month.setText(main.label(u"FMM").caption());
    day.setText(main.label(u"FDD").caption());
  } else {
    // Day before month, as the dialog always did; the rules make the order moot.
    year.setText(todayYear(clock));
    day.setText(todayDay(clock));
    month.setText(todayMonth(clock));
  }

  dialog.textBox(u"Mem").setText(main.label(u"Fra1").caption());

  for (int k = 1; k <= kEntrySlotCount; ++k) {
    EntrySlot& s = dialog.slot(k);
    SlotControls& m = main.slot(k);
    s.startCheck.setValue(m.startSwitch.isOn() ? 1 : 0);
    s.endCheck.setValue(m.endSwitch.isOn() ? 1 : 0);
    s.startText.setText(m.startTitle.caption());
    s.endText.setText(m.endTitle.caption());
    s.name.setText(m.frame.caption());
    fillTime(s.startHour, s.startMinute, m.startHour, m.startMinute);
    fillTime(s.endHour, s.endMinute, m.endHour, m.endMinute);
  }

  // With no slot count on the main window the dialog keeps its own selection.
  OptionGroup& mainCount = main.slotCountSelection();
  for (int i = 0; i < mainCount.size(); ++i)
    if (mainCount.isSelected(i)) dialog.slotCount().select(i);
}

}  // namespace vemra
