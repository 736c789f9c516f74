#include "clock/display_settings.h"

#include "main_window/main_window.h"

#include <array>

namespace vemra {
namespace {

// The colours are this program's own: "青" is cyan, not #0000FF; "黄" is #F0FF0F,
// not #FFFF00; "黒" is purple, not #000000.
constexpr std::array<Rgb, 3> kBackgrounds = {rgb(0x00FFFF), rgb(0x80FF80), rgb(0xF0FF0F)};
constexpr std::array<Rgb, 3> kFontColours = {rgb(0x800080), rgb(0xFF0000), rgb(0x0000FF)};

// Marks the chosen item of a group "base(0)".."base(count-1)" and unmarks the others.
void markChoice(MainWindowModel& main, const QString& base, int count, int chosen) {
  for (int i = 0; i < count; ++i)
    main.menuItem(QStringLiteral("%1(%2)").arg(base).arg(i)).setChecked(i == chosen);
}

}  // namespace

void chooseDateDisplay(MainWindowModel& main, int index) {
  main.label(u"LD(0)").setVisible(index == 0);
  main.label(u"LD(1)").setVisible(index == 1);
  markChoice(main, QStringLiteral("MNUE"), 2, index);
}

void chooseTimeDisplay(MainWindowModel& main, int index) {
  main.label(u"LT(1)").setVisible(index == 0);
  main.label(u"LT(0)").setVisible(index == 1);
  markChoice(main, QStringLiteral("MNUF"), 2, index);
}

void chooseBackground(MainWindowModel& main, int index) {
  // The clock frame, its band and the warning panel keep their own colours.
  const Rgb colour = kBackgrounds.at(static_cast<size_t>(index));
  main.window().setBackground(colour);
  for (int n = 1; n <= kSlotCount; ++n) main.slot(n).frame.setBackground(colour);
  main.label(u"BBB").setBackground(colour);
  markChoice(main, QStringLiteral("MNUBC"), 3, index);
}

void chooseFontColour(MainWindowModel& main, int index) {
  // All ten, hidden ones and those beyond the slot count too; this also takes back
  // the red slot 1's start countdown got on reaching zero.
  const Rgb colour = kFontColours.at(static_cast<size_t>(index));
  for (int n = 1; n <= kSlotCount; ++n) {
    main.slot(n).startCountdown.setForeground(colour);
    main.slot(n).endCountdown.setForeground(colour);
  }
  markChoice(main, QStringLiteral("MNUFC"), 3, index);
}

}  // namespace vemra
