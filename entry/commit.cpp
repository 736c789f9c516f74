#include "entry/commit.h"

#include "core/cell_text.h"
#include "entry/entry_dialog.h"
#include "entry/number_forms.h"
#include "entry/today.h"
#include "main_window/main_window.h"
#include "slots/slot_count_response.h"

namespace vemra {
namespace {

void writeTime(Label& hourCell, Label& minuteCell, const TextBox& hour, const TextBox& minute) {
  hourCell.setCaption(hourCellText(hour.text()));
  minuteCell.setCaption(minuteCellText(minute.text()));
}

}  // namespace

void commitEntry(EntryDialogModel& dialog, MainWindowModel& main, const Clock& clock) {
  // The date key: the year as typed (a leading space stays) followed by the month and
  // day copies, or today's date when the year reads as 0 or below.
  const QString& year = dialog.textBox(u"YY").text();
  main.label(u"DD2").setCaption(numericValue(year) > 0 ? year + dialog.textBox(u"MM1").text() +
                                                             dialog.textBox(u"DD1").text()
                                                       : todayKey(clock));

  main.label(u"FYY").setCaption(dialog.textBox(u"YY1").text());
  main.label(u"FMM").setCaption(dialog.textBox(u"MM1").text());
  main.label(u"FDD").setCaption(dialog.textBox(u"DD1").text());

  // The memo is the clock frame's caption.
  main.label(u"Fra1").setCaption(dialog.textBox(u"Mem").text());

  for (int k = 1; k <= kEntrySlotCount; ++k) {
    EntrySlot& s = dialog.slot(k);
    SlotControls& m = main.slot(k);
    writeTime(m.startHour, m.startMinute, s.startHour, s.startMinute);
    writeTime(m.endHour, m.endMinute, s.endHour, s.endMinute);
  }

  // An unchecked start box hides the start row's caption in slots 3 to 5 only; slots
  // 1 and 2 keep theirs.
  for (int k = 1; k <= kEntrySlotCount; ++k) {
    EntrySlot& s = dialog.slot(k);
    SlotControls& m = main.slot(k);
    m.startTitle.setCaption(s.startText.text());
    m.endTitle.setCaption(s.endText.text());
    m.frame.setCaption(s.name.text());
    if (s.startCheck.isOn()) {
      m.startFlag.setCaption(QStringLiteral("1"));
      m.endedMark.setVisible(false);
    } else {
      m.startFlag.setCaption(QStringLiteral("0"));
      if (k >= 3) m.startTitle.setVisible(false);
    }
    m.endFlag.setCaption(s.endCheck.isOn() ? QStringLiteral("1") : QStringLiteral("0"));
  }

  // Selecting the main window's option raises its slot-count response first; then the
  // height is set here as well. With no option chosen the main window's selection and
  // height stay, and all five cells read False.
  const int chosen = dialog.slotCount().selected();
  if (chosen >= 0) {
    main.slotCountSelection().select(chosen);
    main.window().setOuterHeight(slotCountWindowHeight(chosen));
  }
  for (int i = 0; i < kSlotCount; ++i)
    main.cell(cell::kSlotCountFirst + i).setCaption(truthText(i == chosen));

  for (int k = 1; k <= kEntrySlotCount; ++k) {
    SlotControls& m = main.slot(k);
    m.startCountdown.setVisible(numericValue(m.startHour.caption()) != 0);
    m.endCountdown.setVisible(numericValue(m.endHour.caption()) != 0);
  }

  // The schedule can now be saved under a name.
  main.menuItem(u"MNUB(2)").setVisible(true);
}

}  // namespace vemra
