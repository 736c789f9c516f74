#pragma once

#include "core/layout.h"
#include "main_window/main_layout.h"

#include <span>

// The entry dialog Form2: its layout, its one menu item and its window properties.
namespace vemra::layout {

inline constexpr Twips kDialogLeft = 2196;
inline constexpr Twips kDialogTop = 1524;
inline constexpr Twips kDialogWidth = 6240;
inline constexpr Twips kDialogStartHeight = 624;  // the top strip alone
inline constexpr quint32 kDialogBackground = 0xC0FFC0;
// The dialog's own font, for the controls the layout gives none (the buttons C1 and
// OK, the check boxes, the hidden date copies): the gothic of the rest of its text.
inline constexpr Font kDialogFont{u"ＭＳ Ｐゴシック", 9, false, false};

// Every control of the dialog, back to front: the coloured bands, the top strip, the
// five slot frames with their contents, the date frame in front of slot 1, and the
// hidden date copies.
std::span<const Row> entryDialog();

// The dialog's menu bar: the one item "日付設定".
std::span<const MenuRow> entryMenu();

}  // namespace vemra::layout
