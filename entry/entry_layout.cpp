/*
 * Holds the look of the dialog as constant tables and hands them out as two read-only spans, one
 * for the controls and one for the menu. The view walks the control rows once and builds one
 * widget from each, so the row order carries meaning. A frame has to stand before the rows that
 * name it as parent, and a later row without a parent is drawn over an earlier one that it
 * overlaps. Option buttons and check boxes are tied to the model by their turn in the table, not
 * by the number in their name.
 */
#include "entry/entry_layout.h"

namespace vemra::layout {
namespace {

// The geometry is kept as the dialog was drawn, irregularities included: the bands
// do not line up with their frames (Label19 at 600 against Fr1 at 640, Label22 at
// 3480 against Fr3 at 3400), slot 1's name box is lower and smaller than the others,
// and the unit labels of slots 1-2 are smaller than those of slots 3-5. Every frame
// is captioned "日程１". The unit labels Label1(i) "時" and Label2(i) "分" and the
// check boxes CH1(i) take index 2(k-1) in slot k's start row and 2(k-1)+1 in its end
// row.
// clang-format off
const Row kDialogRows[] = {
    // The coloured bands behind everything: the top strip's, then one per slot.
    {u"Label20", Kind::Label, nullptr, {-120, 0, 6612, 612}, nullptr, {}, kUnset, 0x8080FF, 0},
    {u"Label19", Kind::Label, nullptr, {0, 600, 6372, 1452}, u"", {}, kUnset, 0xFFFFC0, 0},
    {u"Label21", Kind::Label, nullptr, {0, 2000, 6372, 1400}, u"", {}, kUnset, 0x80FFFF, 0},
    {u"Label22", Kind::Label, nullptr, {0, 3480, 6372, 1572}, u"", {}, kUnset, 0xC0FFC0, 0},
    {u"Label23", Kind::Label, nullptr, {0, 4750, 6372, 1692}, u" ", {}, kUnset, 0xFFC0C0, 0},
    {u"Label24", Kind::Label, nullptr, {0, 6150, 6372, 1692}, u"", {}, kUnset, 0xFFC0FF, 0},
    // The top strip.
    {u"Label18", Kind::Label, nullptr, {120, 120, 1212, 372}, u"日程記載", {u"ＭＳ Ｐゴシック", 10.8, true, false}, 0xFFFF00, kUnset, kTransparent},
    {u"Op1(0)", Kind::Option, nullptr, {1320, 120, 492, 252}, u" 1", {u"ＭＳ Ｐゴシック", 10.8, true, false}, 0xFFFF00, 0x8080FF, 0},
    {u"Op1(1)", Kind::Option, nullptr, {1920, 120, 492, 252}, u" 2", {u"ＭＳ Ｐゴシック", 10.8, true, false}, 0xFFFF00, 0x8080FF, 0},
    {u"Op1(2)", Kind::Option, nullptr, {2520, 120, 492, 252}, u" 3", {u"ＭＳ Ｐゴシック", 10.8, true, false}, 0xFFFF00, 0x8080FF, 0},
    {u"Op1(3)", Kind::Option, nullptr, {3120, 120, 492, 252}, u" 4", {u"ＭＳ Ｐゴシック", 10.8, true, false}, 0xFFFF00, 0x8080FF, 0},
    {u"Op1(4)", Kind::Option, nullptr, {3720, 120, 492, 252}, u" 5", {u"ＭＳ Ｐゴシック", 10.8, true, false}, 0xFFFF00, 0x8080FF, 0},
    {u"C1", Kind::Button, nullptr, {4320, 120, 852, 372}, u" OK", {}},
    {u"Command1", Kind::Button, nullptr, {5280, 120, 852, 372}, u"キャンセル", {u"ＭＳ Ｐゴシック", 7.8, false, false}},
    // Slot 1.
    {u"Fr1", Kind::Frame, nullptr, {120, 640, 6012, 1332}, u"日程１", {u"ＭＳ Ｐゴシック", 10.2, true, false}, kUnset, 0xFFFFC0, kHidden},
    {u"Label5", Kind::Label, u"Fr1", {0, 240, 1092, 252}, u" 日程項目", {u"ＭＳ Ｐゴシック", 10.2, true, false}, kUnset, kUnset, kTransparent},
    {u"Te1", Kind::TextBox, u"Fr1", {1200, 240, 1692, 264}, u"", {u"ＭＳ Ｐゴシック", 9, true, false}},
    {u"Label3", Kind::Label, u"Fr1", {120, 600, 1092, 252}, u"時刻設定１", {u"ＭＳ Ｐゴシック", 10.2, true, false}, kUnset, kUnset, kTransparent},
    {u"T1", Kind::TextBox, u"Fr1", {1200, 600, 1452, 300}, u"開始時刻", {u"ＭＳ Ｐゴシック", 10.2, true, false}},
    {u"T2", Kind::TextBox, u"Fr1", {2880, 600, 492, 300}, u"", {u"ＭＳ Ｐゴシック", 10.2, true, false}},
    {u"Label1(0)", Kind::Label, u"Fr1", {3360, 720, 204, 180}, u"時", {u"ＭＳ Ｐゴシック", 9, true, false}, kUnset, kUnset, kTransparent | kAutoSize},
    {u"T3", Kind::TextBox, u"Fr1", {3840, 600, 492, 300}, u"", {u"ＭＳ Ｐゴシック", 10.2, true, false}},
    {u"Label2(0)", Kind::Label, u"Fr1", {4320, 720, 204, 180}, u"分", {u"ＭＳ Ｐゴシック", 9, true, false}, kUnset, kUnset, kTransparent | kAutoSize},
    {u"CH1(0)", Kind::Check, u"Fr1", {5040, 600, 732, 252}, u"記載", {}, kUnset, 0xFFFFC0, kChecked},
    {u"Label4", Kind::Label, u"Fr1", {120, 960, 1092, 252}, u"時刻設定２", {u"ＭＳ Ｐゴシック", 10.2, true, false}, kUnset, kUnset, kTransparent},
    {u"T4", Kind::TextBox, u"Fr1", {1200, 960, 1452, 300}, u"終了時刻", {u"ＭＳ Ｐゴシック", 10.2, true, false}},
    {u"T5", Kind::TextBox, u"Fr1", {2880, 960, 492, 300}, u"", {u"ＭＳ Ｐゴシック", 10.2, true, false}},
    {u"Label1(1)", Kind::Label, u"Fr1", {3360, 1080, 204, 180}, u"時", {u"ＭＳ Ｐゴシック", 9, true, false}, kUnset, kUnset, kTransparent | kAutoSize},
    {u"T6", Kind::TextBox, u"Fr1", {3840, 960, 492, 300}, u"", {u"ＭＳ Ｐゴシック", 10.2, true, false}},
    {u"Label2(1)", Kind::Label, u"Fr1", {4320, 1080, 204, 180}, u"分", {u"ＭＳ Ｐゴシック", 9, true, false}, kUnset, kUnset, kTransparent | kAutoSize},
    {u"CH1(1)", Kind::Check, u"Fr1", {5040, 960, 732, 252}, u"記載", {}, kUnset, 0xFFFFC0, kChecked},
    // Slot 2.
    {u"Fr2", Kind::Frame, nullptr, {120, 2000, 6012, 1332}, u"日程１", {u"ＭＳ Ｐゴシック", 10.2, true, false}, kUnset, 0x80FFFF, kHidden},
    {u"Label8", Kind::Label, u"Fr2", {0, 240, 1092, 252}, u" 日程項目", {u"ＭＳ Ｐゴシック", 10.2, true, false}, kUnset, kUnset, kTransparent},
    {u"Te11", Kind::TextBox, u"Fr2", {1200, 240, 1692, 300}, u"", {u"ＭＳ Ｐゴシック", 10.2, true, false}},
    {u"Label7", Kind::Label, u"Fr2", {120, 600, 1092, 252}, u"時刻設定１", {u"ＭＳ Ｐゴシック", 10.2, true, false}, kUnset, kUnset, kTransparent},
    {u"T11", Kind::TextBox, u"Fr2", {1200, 600, 1452, 300}, u"開始時刻", {u"ＭＳ Ｐゴシック", 10.2, true, false}},
    {u"T12", Kind::TextBox, u"Fr2", {2880, 600, 492, 300}, u"", {u"ＭＳ Ｐゴシック", 10.2, true, false}},
    {u"Label1(2)", Kind::Label, u"Fr2", {3360, 720, 204, 180}, u"時", {u"ＭＳ Ｐゴシック", 9, true, false}, kUnset, kUnset, kTransparent | kAutoSize},
    {u"T13", Kind::TextBox, u"Fr2", {3840, 600, 492, 300}, u"", {u"ＭＳ Ｐゴシック", 10.2, true, false}},
    {u"Label2(2)", Kind::Label, u"Fr2", {4320, 720, 204, 180}, u"分", {u"ＭＳ Ｐゴシック", 9, true, false}, kUnset, kUnset, kTransparent | kAutoSize},
    {u"CH1(2)", Kind::Check, u"Fr2", {5040, 600, 732, 252}, u"記載", {}, kUnset, 0x80FFFF, kChecked},
    {u"Label6", Kind::Label, u"Fr2", {120, 960, 1092, 252}, u"時刻設定２", {u"ＭＳ Ｐゴシック", 10.2, true, false}, kUnset, kUnset, kTransparent},
    {u"T14", Kind::TextBox, u"Fr2", {1200, 960, 1452, 300}, u"終了時刻", {u"ＭＳ Ｐゴシック", 10.2, true, false}},
    {u"T15", Kind::TextBox, u"Fr2", {2880, 960, 492, 300}, u"", {u"ＭＳ Ｐゴシック", 10.2, true, false}},
    {u"Label1(3)", Kind::Label, u"Fr2", {3360, 1080, 204, 180}, u"時", {u"ＭＳ Ｐゴシック", 9, true, false}, kUnset, kUnset, kTransparent | kAutoSize},
    {u"T16", Kind::TextBox, u"Fr2", {3840, 960, 492, 300}, u"", {u"ＭＳ Ｐゴシック", 10.2, true, false}},
    {u"Label2(3)", Kind::Label, u"Fr2", {4320, 1080, 204, 180}, u"分", {u"ＭＳ Ｐゴシック", 9, true, false}, kUnset, kUnset, kTransparent | kAutoSize},
    {u"CH1(3)", Kind::Check, u"Fr2", {5040, 960, 732, 252}, u"記載", {}, kUnset, 0x80FFFF, kChecked},
    // Slot 3.
    {u"Fr3", Kind::Frame, nullptr, {120, 3400, 6012, 1332}, u"日程１", {u"ＭＳ Ｐゴシック", 10.2, true, false}, kUnset, 0xC0FFC0, kHidden},
    {u"Label11", Kind::Label, u"Fr3", {0, 240, 1092, 252}, u" 日程項目", {u"ＭＳ Ｐゴシック", 10.2, true, false}, kUnset, kUnset, kTransparent},
    {u"Te21", Kind::TextBox, u"Fr3", {1200, 240, 1692, 300}, u"", {u"ＭＳ Ｐゴシック", 10.2, true, false}},
    {u"Label10", Kind::Label, u"Fr3", {120, 600, 1092, 252}, u"時刻設定１", {u"ＭＳ Ｐゴシック", 10.2, true, false}, kUnset, kUnset, kTransparent},
    {u"T21", Kind::TextBox, u"Fr3", {1200, 600, 1452, 300}, u"開始時刻", {u"ＭＳ Ｐゴシック", 10.2, true, false}},
    {u"T22", Kind::TextBox, u"Fr3", {2880, 600, 492, 300}, u"", {u"ＭＳ Ｐゴシック", 10.2, true, false}},
    {u"Label1(4)", Kind::Label, u"Fr3", {3360, 720, 252, 252}, u"時", {u"ＭＳ Ｐゴシック", 9, true, false}, kUnset, kUnset, kTransparent},
    {u"T23", Kind::TextBox, u"Fr3", {3840, 600, 492, 300}, u"", {u"ＭＳ Ｐゴシック", 10.2, true, false}},
    {u"Label2(4)", Kind::Label, u"Fr3", {4320, 720, 252, 252}, u"分", {u"ＭＳ Ｐゴシック", 9, true, false}, kUnset, kUnset, kTransparent},
    {u"CH1(4)", Kind::Check, u"Fr3", {5040, 600, 732, 252}, u"記載", {}, kUnset, 0xC0FFC0, kChecked},
    {u"Label9", Kind::Label, u"Fr3", {120, 960, 1092, 252}, u"時刻設定２", {u"ＭＳ Ｐゴシック", 10.2, true, false}, kUnset, kUnset, kTransparent},
    {u"T24", Kind::TextBox, u"Fr3", {1200, 960, 1452, 300}, u"終了時刻", {u"ＭＳ Ｐゴシック", 10.2, true, false}},
    {u"T25", Kind::TextBox, u"Fr3", {2880, 960, 492, 300}, u"", {u"ＭＳ Ｐゴシック", 10.2, true, false}},
    {u"Label1(5)", Kind::Label, u"Fr3", {3360, 1080, 252, 252}, u"時", {u"ＭＳ Ｐゴシック", 9, true, false}, kUnset, kUnset, kTransparent},
    {u"T26", Kind::TextBox, u"Fr3", {3840, 960, 492, 300}, u"", {u"ＭＳ Ｐゴシック", 10.2, true, false}},
    {u"Label2(5)", Kind::Label, u"Fr3", {4320, 1080, 252, 252}, u"分", {u"ＭＳ Ｐゴシック", 9, true, false}, kUnset, kUnset, kTransparent},
    {u"CH1(5)", Kind::Check, u"Fr3", {5040, 960, 732, 252}, u"記載", {}, kUnset, 0xC0FFC0, kChecked},
    // Slot 4.
    {u"Fr4", Kind::Frame, nullptr, {120, 4780, 6012, 1332}, u"日程１", {u"ＭＳ Ｐゴシック", 10.2, true, false}, kUnset, 0xFFC0C0, kHidden},
    {u"Label14", Kind::Label, u"Fr4", {0, 240, 1092, 252}, u" 日程項目", {u"ＭＳ Ｐゴシック", 10.2, true, false}, kUnset, kUnset, kTransparent},
    {u"Te31", Kind::TextBox, u"Fr4", {1200, 240, 1692, 300}, u"", {u"ＭＳ Ｐゴシック", 10.2, true, false}},
    {u"Label13", Kind::Label, u"Fr4", {120, 600, 1092, 252}, u"時刻設定１", {u"ＭＳ Ｐゴシック", 10.2, true, false}, kUnset, kUnset, kTransparent},
    {u"T31", Kind::TextBox, u"Fr4", {1200, 600, 1452, 300}, u"開始時刻", {u"ＭＳ Ｐゴシック", 10.2, true, false}},
    {u"T32", Kind::TextBox, u"Fr4", {2880, 600, 492, 300}, u"", {u"ＭＳ Ｐゴシック", 10.2, true, false}},
    {u"Label1(6)", Kind::Label, u"Fr4", {3360, 720, 252, 252}, u"時", {u"ＭＳ Ｐゴシック", 9, true, false}, kUnset, kUnset, kTransparent},
    {u"T33", Kind::TextBox, u"Fr4", {3840, 600, 492, 300}, u"", {u"ＭＳ Ｐゴシック", 10.2, true, false}},
    {u"Label2(6)", Kind::Label, u"Fr4", {4320, 720, 252, 252}, u"分", {u"ＭＳ Ｐゴシック", 9, true, false}, kUnset, kUnset, kTransparent},
    {u"CH1(6)", Kind::Check, u"Fr4", {5040, 600, 732, 252}, u"記載", {}, kUnset, 0xFFC0C0, kChecked},
    {u"Label12", Kind::Label, u"Fr4", {120, 960, 1092, 252}, u"時刻設定２", {u"ＭＳ Ｐゴシック", 10.2, true, false}, kUnset, kUnset, kTransparent},
    {u"T34", Kind::TextBox, u"Fr4", {1200, 960, 1452, 300}, u"終了時刻", {u"ＭＳ Ｐゴシック", 10.2, true, false}},
    {u"T35", Kind::TextBox, u"Fr4", {2880, 960, 492, 300}, u"", {u"ＭＳ Ｐゴシック", 10.2, true, false}},
    {u"Label1(7)", Kind::Label, u"Fr4", {3360, 1080, 252, 252}, u"時", {u"ＭＳ Ｐゴシック", 9, true, false}, kUnset, kUnset, kTransparent},
    {u"T36", Kind::TextBox, u"Fr4", {3840, 960, 492, 300}, u"", {u"ＭＳ Ｐゴシック", 10.2, true, false}},
    {u"Label2(7)", Kind::Label, u"Fr4", {4320, 1080, 252, 252}, u"分", {u"ＭＳ Ｐゴシック", 9, true, false}, kUnset, kUnset, kTransparent},
    {u"CH1(7)", Kind::Check, u"Fr4", {5040, 960, 732, 252}, u"記載", {}, kUnset, 0xFFC0C0, kChecked},
    // Slot 5.
    {u"Fr5", Kind::Frame, nullptr, {120, 6160, 6012, 1332}, u"日程１", {u"ＭＳ Ｐゴシック", 10.2, true, false}, kUnset, 0xFFC0FF, kHidden},
    {u"Label17", Kind::Label, u"Fr5", {0, 240, 1092, 252}, u" 日程項目", {u"ＭＳ Ｐゴシック", 10.2, true, false}, kUnset, kUnset, kTransparent},
    {u"Te41", Kind::TextBox, u"Fr5", {1200, 240, 1692, 300}, u"", {u"ＭＳ Ｐゴシック", 10.2, true, false}},
    {u"Label16", Kind::Label, u"Fr5", {120, 600, 1092, 252}, u"時刻設定１", {u"ＭＳ Ｐゴシック", 10.2, true, false}, kUnset, kUnset, kTransparent},
    {u"T41", Kind::TextBox, u"Fr5", {1200, 600, 1452, 300}, u"開始時刻", {u"ＭＳ Ｐゴシック", 10.2, true, false}},
    {u"T42", Kind::TextBox, u"Fr5", {2880, 600, 492, 300}, u"", {u"ＭＳ Ｐゴシック", 10.2, true, false}},
    {u"Label1(8)", Kind::Label, u"Fr5", {3360, 720, 252, 252}, u"時", {u"ＭＳ Ｐゴシック", 9, true, false}, kUnset, kUnset, kTransparent},
    {u"T43", Kind::TextBox, u"Fr5", {3840, 600, 492, 300}, u"", {u"ＭＳ Ｐゴシック", 10.2, true, false}},
    {u"Label2(8)", Kind::Label, u"Fr5", {4320, 720, 252, 252}, u"分", {u"ＭＳ Ｐゴシック", 9, true, false}, kUnset, kUnset, kTransparent},
    {u"CH1(8)", Kind::Check, u"Fr5", {5040, 600, 732, 252}, u"記載", {}, kUnset, 0xFFC0FF, kChecked},
    {u"Label15", Kind::Label, u"Fr5", {120, 960, 1092, 252}, u"時刻設定２", {u"ＭＳ Ｐゴシック", 10.2, true, false}, kUnset, kUnset, kTransparent},
    {u"T44", Kind::TextBox, u"Fr5", {1200, 960, 1452, 300}, u"終了時刻", {u"ＭＳ Ｐゴシック", 10.2, true, false}},
    {u"T45", Kind::TextBox, u"Fr5", {2880, 960, 492, 300}, u"", {u"ＭＳ Ｐゴシック", 10.2, true, false}},
    {u"Label1(9)", Kind::Label, u"Fr5", {3360, 1080, 252, 252}, u"時", {u"ＭＳ Ｐゴシック", 9, true, false}, kUnset, kUnset, kTransparent},
    {u"T46", Kind::TextBox, u"Fr5", {3840, 960, 492, 300}, u"", {u"ＭＳ Ｐゴシック", 10.2, true, false}},
    {u"Label2(9)", Kind::Label, u"Fr5", {4320, 1080, 252, 252}, u"分", {u"ＭＳ Ｐゴシック", 9, true, false}, kUnset, kUnset, kTransparent},
    {u"CH1(9)", Kind::Check, u"Fr5", {5040, 960, 732, 252}, u"記載", {}, kUnset, 0xFFC0FF, kChecked},

    // The date frame, in front of slot 1.
    {u"Fra1", Kind::Frame, nullptr, {960, 600, 4212, 1332}, u"日付設定", {u"ＭＳ Ｐゴシック", 12, true, false}, 0xFFFF80, 0x00C000, kHidden},
    {u"Label25", Kind::Label, u"Fra1", {120, 360, 972, 252}, u"使用日付", {u"ＭＳ Ｐゴシック", 10.2, true, false}, kUnset, kUnset, kTransparent},
    {u"YY", Kind::TextBox, u"Fra1", {1200, 360, 732, 300}, u"", {u"ＭＳ Ｐゴシック", 10.2, false, false}},
    {u"YYA", Kind::Label, u"Fra1", {1920, 480, 228, 204}, u"年", {u"ＭＳ Ｐゴシック", 10.2, true, false}, kUnset, kUnset, kTransparent | kAutoSize},
    {u"MM", Kind::TextBox, u"Fra1", {2160, 360, 372, 300}, u"", {u"ＭＳ Ｐゴシック", 10.2, false, false}},
    {u"MMA", Kind::Label, u"Fra1", {2520, 480, 228, 204}, u"月", {u"ＭＳ Ｐゴシック", 10.2, true, false}, kUnset, kUnset, kTransparent | kAutoSize},
    {u"DD", Kind::TextBox, u"Fra1", {2760, 360, 372, 300}, u"", {u"ＭＳ Ｐゴシック", 10.2, false, false}},
    {u"DDA", Kind::Label, u"Fra1", {3120, 480, 372, 204}, u"日", {u"ＭＳ Ｐゴシック", 10.2, true, false}, kUnset, kUnset, kTransparent | kAutoSize},
    {u"Label26", Kind::Label, u"Fra1", {120, 840, 972, 252}, u"使用メモ", {u"ＭＳ Ｐゴシック", 10.2, true, false}, kUnset, kUnset, kTransparent},
    {u"Mem", Kind::TextBox, u"Fra1", {1200, 840, 1932, 300}, u"", {u"ＭＳ Ｐゴシック", 10.2, false, false}},
    {u"OK", Kind::Button, u"Fra1", {3360, 600, 732, 372}, u"OK", {}},
    // The hidden date copies, right of the dialog's width: only their texts matter.
    // They are also hidden, so that no Tab key can carry the cursor into them.
    {u"YY1", Kind::TextBox, nullptr, {7080, 240, 972, 372}, u"", {}, kUnset, kUnset, kHidden},
    {u"MM1", Kind::TextBox, nullptr, {8280, 240, 372, 372}, u"", {}, kUnset, kUnset, kHidden},
    {u"DD1", Kind::TextBox, nullptr, {8880, 240, 372, 372}, u"", {}, kUnset, kUnset, kHidden},
};

// The view keeps a single action for the date item and assigns it anew for each row of this table.
// An empty table would leave that pointer null when the first drawing sets its visibility, and
// with a second row only the last action would follow the model's visibility. Each row's action
// also runs the command of the model's one date item, whatever the row's own name, so another
// command needs more than another row here. The calendar menu that stands beside this item is
// built from its own table.
const MenuRow kDialogMenu[] = {
    {u"mnua(1)", u"日付設定", nullptr, nullptr, false, false, false},
};
// clang-format on

}  // namespace

// The span points into the static table, so callers own nothing, may keep it, and get its length
// from the array when rows are added or removed. Positions count from the parent's corner: Te1 at
// (1200, 240) inside Fr1 at (120, 640) lands at (1320, 880) in the client area, so moving a
// frame's row carries its contents along. The turn of a check box matters just as much: CH1(3) is
// the fourth check row, so the view links it to check 3 of the model, the end row of slot 2.
// Swapping two check rows would make each click change the other's value.
std::span<const Row> entryDialog() { return kDialogRows; }
// Read once, while the view is being built, for the item's caption and name. Whether the item
// shows comes later from the model's date item, on the first drawing and on each change of that
// item, and the menu bar shows and hides with it. The bar's height is added to the window's only
// while the bar is visible, so this one row also decides whether the client area starts at the top
// of the window or below a menu.
std::span<const MenuRow> entryMenu() { return kDialogMenu; }

}  // namespace vemra::layout
