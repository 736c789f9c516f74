#pragma once

#include <array>

// The entry dialog's "カレンダー(&K)" menu, after "日付設定" in its menu bar: an
// addition of this program's, shown with the menu bar when the program registers its
// commands. Its items are named as controls, like the dialog's own.
namespace vemra::calendar_menu {

inline constexpr char16_t kCaption[] = u"カレンダー(&K)";
inline constexpr char16_t kName[] = u"mnuk";
inline constexpr char16_t kImportFile[] = u"mnuk(0)";
inline constexpr char16_t kImportAddress[] = u"mnuk(1)";
inline constexpr char16_t kExport[] = u"mnuk(2)";

struct Item {
  const char16_t* name;
  const char16_t* caption;
};
inline constexpr std::array<Item, 3> kItems = {{
    {kImportFile, u"カレンダーから読み込む(&I)…"},
    {kImportAddress, u"アドレスから読み込む(&U)…"},
    {kExport, u"カレンダーに書き出す(&E)…"},
}};

}  // namespace vemra::calendar_menu
