#pragma once

#include "core/layout.h"

#include <span>

// The main window FORM1: its layout, its menus and its start-up window properties.
namespace vemra::layout {

inline constexpr Twips kMainLeft = 1176;
inline constexpr Twips kMainTop = 2160;
inline constexpr Twips kMainWidth = 7548;
inline constexpr Twips kMainStartHeight = 1308;  // shows the clock frame alone
inline constexpr quint32 kMainBackground = 0x00FFFF;
inline constexpr Font kMainFont{u"ＭＳ Ｐゴシック", 12, true, false};

// Every control of the main window that is ever drawn, back to front.
std::span<const Row> mainWindow();

struct MenuRow {
  const char16_t* name;     // nullptr: a separator line in its parent menu
  const char16_t* caption;  // "&" marks the access key
  const char16_t* parent;   // the menu it belongs to; nullptr for the menu bar
  const char* shortcut;     // in QKeySequence's portable form, or nullptr
  bool submenu;             // a menu of its own rather than an item that acts
  bool visible;
  bool checked;
  bool enabled = true;  // false: a line that reports and does nothing when chosen
};

// The menu bar, in display order: each menu is followed by its items.
std::span<const MenuRow> mainMenu();

}  // namespace vemra::layout
