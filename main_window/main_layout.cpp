#include "main_window/main_layout.h"

namespace vemra::layout {
namespace {

// clang-format off
const Row kMainRows[] = {
    // The clock band and frame.
    {u"Label1", Kind::Label, nullptr, {0, 0, 7932, 1332}, u" ", {}, kUnset, 0x0000FF, 0},
    {u"Fra1", Kind::Frame, nullptr, {120, 120, 7332, 1092}, u"現在日時", {u"ＭＳ Ｐゴシック", 13.8, false, false}, 0xFFFFC0, 0x0000FF, 0},
    {u"LD(0)", Kind::Label, u"Fra1", {120, 400, 4452, 492}, u" ", {u"Nimrod", 18, true, true}, 0x80FF80, kUnset, kTransparent},
    {u"LD(1)", Kind::Label, u"Fra1", {120, 420, 4572, 492}, u" ", {u"ＭＳ ゴシック", 18, true, true}, 0x80FF80, kUnset, kTransparent | kHidden},
    {u"LT(0)", Kind::Label, u"Fra1", {4560, 360, 2772, 492}, u" ", {u"Nimrod", 19.8, true, true}, 0xFFC080, kUnset, kTransparent | kHidden},
    {u"LT(1)", Kind::Label, u"Fra1", {5160, 360, 1932, 492}, u" ", {u"Nimrod", 22.2, true, true}, 0xFFC080, kUnset, kTransparent},
    // The slot area: backdrop, slot frames, warning panel in front.
    {u"BBB", Kind::Label, nullptr, {600, 1320, 7212, 6732}, u" ", {}, kUnset, 0x00FFFF, 0},
    // Slot 1.
    {u"Fr1", Kind::Frame, nullptr, {120, 1320, 7332, 1212}, u"", {}, kUnset, 0x00FFFF, kHidden},
    // Slot 2.
    {u"Fr2", Kind::Frame, nullptr, {120, 2520, 7332, 1212}, u"", {}, kUnset, 0x00FFFF, kHidden},
    // Slot 3.
    {u"Fr3", Kind::Frame, nullptr, {120, 3720, 7332, 1212}, u"", {}, kUnset, 0x00FFFF, kHidden},
    // Slot 4.
    {u"Fr4", Kind::Frame, nullptr, {120, 4920, 7332, 1212}, u"", {}, kUnset, 0x00FFFF, kHidden},
    // Slot 5.
    {u"Fr5", Kind::Frame, nullptr, {120, 6120, 7332, 1212}, u"", {}, kUnset, 0x00FFFF, 0},
    // Inside slot frame Fr1.
    {u"L1", Kind::Label, u"Fr1", {600, 320, 1452, 372}, u"開始時刻", {}, 0x000080, kUnset, kTransparent},
    {u"L2", Kind::Label, u"Fr1", {2040, 240, 492, 372}, u"", {u"ＭＳ Ｐゴシック", 16.2, true, false}, kUnset, kUnset, kTransparent | kCentred},
    {u"La1(0)", Kind::Label, u"Fr1", {2520, 360, 252, 252}, u"時", {u"ＭＳ Ｐゴシック", 9, true, false}, kUnset, kUnset, kTransparent},
    {u"L3", Kind::Label, u"Fr1", {2880, 240, 492, 372}, u"", {u"ＭＳ Ｐゴシック", 16.2, true, false}, kUnset, kUnset, kTransparent | kCentred},
    {u"La2(1)", Kind::Label, u"Fr1", {3360, 360, 252, 252}, u"分", {u"ＭＳ Ｐゴシック", 9, true, false}, kUnset, kUnset, kTransparent},
    {u"La(0)", Kind::Label, u"Fr1", {3960, 360, 0, 0}, u"設定時刻まで", {u"ＭＳ Ｐゴシック", 10.2, true, false}, 0x004000, kUnset, kTransparent | kAutoSize},
    {u"La1(1)", Kind::Label, u"Fr1", {5400, 240, 1692, 372}, u"", {u"ＭＳ Ｐゴシック", 22.2, true, true}, 0x800080, kUnset, kTransparent | kCentred},
    {u"L4", Kind::Label, u"Fr1", {600, 800, 1452, 372}, u"終了時刻", {}, 0x000080, kUnset, kTransparent},
    {u"L5", Kind::Label, u"Fr1", {2040, 720, 492, 372}, u"", {u"ＭＳ Ｐゴシック", 16.2, true, false}, kUnset, kUnset, kTransparent | kCentred},
    {u"Lab1(1)", Kind::Label, u"Fr1", {2520, 840, 252, 252}, u"時", {u"ＭＳ Ｐゴシック", 9, true, false}, kUnset, kUnset, kTransparent},
    {u"L6", Kind::Label, u"Fr1", {2880, 720, 492, 372}, u"", {u"ＭＳ Ｐゴシック", 16.2, true, false}, kUnset, kUnset, kTransparent | kCentred},
    {u"La3(0)", Kind::Label, u"Fr1", {3360, 840, 252, 252}, u"分", {u"ＭＳ Ｐゴシック", 9, true, false}, kUnset, kUnset, kTransparent},
    {u"La(1)", Kind::Label, u"Fr1", {3960, 840, 0, 0}, u"設定時刻まで", {u"ＭＳ Ｐゴシック", 10.2, true, false}, 0x004000, kUnset, kTransparent | kAutoSize},
    {u"La2(0)", Kind::Label, u"Fr1", {5400, 720, 1692, 372}, u"", {u"ＭＳ Ｐゴシック", 22.2, true, true}, 0x800080, kUnset, kTransparent | kCentred},
    {u"Ll1", Kind::Label, u"Fr1", {3240, 240, 972, 492}, u"終了", {u"ＭＳ Ｐゴシック", 22.2, true, false}, 0x804040, kUnset, kTransparent},
    // Inside slot frame Fr2.
    {u"L11", Kind::Label, u"Fr2", {600, 320, 1452, 372}, u"開始時刻", {}, 0x000080, kUnset, kTransparent},
    {u"L12", Kind::Label, u"Fr2", {2040, 240, 492, 372}, u"", {u"ＭＳ Ｐゴシック", 16.2, true, false}, kUnset, kUnset, kTransparent | kCentred},
    {u"La1(2)", Kind::Label, u"Fr2", {2520, 360, 252, 252}, u"時", {u"ＭＳ Ｐゴシック", 9, true, false}, kUnset, kUnset, kTransparent},
    {u"L13", Kind::Label, u"Fr2", {2880, 240, 492, 372}, u"", {u"ＭＳ Ｐゴシック", 16.2, true, false}, kUnset, kUnset, kTransparent | kCentred},
    {u"La2(3)", Kind::Label, u"Fr2", {3360, 360, 252, 252}, u"分", {u"ＭＳ Ｐゴシック", 9, true, false}, kUnset, kUnset, kTransparent},
    {u"La(3)", Kind::Label, u"Fr2", {3960, 360, 0, 0}, u"設定時刻まで", {u"ＭＳ Ｐゴシック", 10.2, true, false}, 0x004000, kUnset, kTransparent | kAutoSize},
    {u"La11", Kind::Label, u"Fr2", {5400, 240, 1692, 372}, u"", {u"ＭＳ Ｐゴシック", 22.2, true, true}, 0x800080, kUnset, kTransparent | kCentred},
    {u"L14", Kind::Label, u"Fr2", {600, 800, 1452, 372}, u"終了時刻", {}, 0x000080, kUnset, kTransparent},
    {u"L15", Kind::Label, u"Fr2", {2040, 720, 492, 372}, u"", {u"ＭＳ Ｐゴシック", 16.2, true, false}, kUnset, kUnset, kTransparent | kCentred},
    {u"Lab1(0)", Kind::Label, u"Fr2", {2520, 840, 252, 252}, u"時", {u"ＭＳ Ｐゴシック", 9, true, false}, kUnset, kUnset, kTransparent},
    {u"L16", Kind::Label, u"Fr2", {2880, 720, 492, 372}, u"", {u"ＭＳ Ｐゴシック", 16.2, true, false}, kUnset, kUnset, kTransparent | kCentred},
    {u"La3(1)", Kind::Label, u"Fr2", {3360, 840, 252, 252}, u"分", {u"ＭＳ Ｐゴシック", 9, true, false}, kUnset, kUnset, kTransparent},
    {u"La(2)", Kind::Label, u"Fr2", {3960, 840, 0, 0}, u"設定時刻まで", {u"ＭＳ Ｐゴシック", 10.2, true, false}, 0x004000, kUnset, kTransparent | kAutoSize},
    {u"La12", Kind::Label, u"Fr2", {5400, 720, 1692, 372}, u"", {u"ＭＳ Ｐゴシック", 22.2, true, true}, 0x800080, kUnset, kTransparent | kCentred},
    {u"Ll11", Kind::Label, u"Fr2", {3240, 240, 972, 492}, u"終了", {u"ＭＳ Ｐゴシック", 22.2, true, false}, 0x804040, kUnset, kTransparent | kHidden},
    // Inside slot frame Fr3.
    {u"L21", Kind::Label, u"Fr3", {600, 320, 1332, 372}, u"開始時刻", {}, 0x000080, kUnset, kTransparent},
    {u"L22", Kind::Label, u"Fr3", {2040, 240, 492, 372}, u"", {u"ＭＳ Ｐゴシック", 16.2, true, false}, kUnset, kUnset, kTransparent | kCentred},
    {u"La1(5)", Kind::Label, u"Fr3", {2520, 360, 252, 252}, u"時", {u"ＭＳ Ｐゴシック", 9, true, false}, kUnset, kUnset, kTransparent},
    {u"L23", Kind::Label, u"Fr3", {2880, 240, 492, 372}, u"", {u"ＭＳ Ｐゴシック", 16.2, true, false}, kUnset, kUnset, kTransparent | kCentred},
    {u"La2(4)", Kind::Label, u"Fr3", {3360, 360, 252, 252}, u"分", {u"ＭＳ Ｐゴシック", 9, true, false}, kUnset, kUnset, kTransparent},
    {u"La(4)", Kind::Label, u"Fr3", {3960, 360, 0, 0}, u"設定時刻まで", {u"ＭＳ Ｐゴシック", 10.2, true, false}, 0x004000, kUnset, kTransparent | kAutoSize},
    {u"La21", Kind::Label, u"Fr3", {5400, 240, 1692, 372}, u"", {u"ＭＳ Ｐゴシック", 22.2, true, true}, 0x800080, kUnset, kTransparent | kCentred},
    {u"L24", Kind::Label, u"Fr3", {600, 800, 1332, 372}, u"終了時刻", {}, 0x000080, kUnset, kTransparent},
    {u"L25", Kind::Label, u"Fr3", {2040, 720, 492, 372}, u"", {u"ＭＳ Ｐゴシック", 16.2, true, false}, kUnset, kUnset, kTransparent | kCentred},
    {u"Lab1(2)", Kind::Label, u"Fr3", {2520, 840, 252, 252}, u"時", {u"ＭＳ Ｐゴシック", 9, true, false}, kUnset, kUnset, kTransparent},
    {u"L26", Kind::Label, u"Fr3", {2880, 720, 492, 372}, u"", {u"ＭＳ Ｐゴシック", 16.2, true, false}, kUnset, kUnset, kTransparent | kCentred},
    {u"La3(2)", Kind::Label, u"Fr3", {3360, 840, 252, 252}, u"分", {u"ＭＳ Ｐゴシック", 9, true, false}, kUnset, kUnset, kTransparent},
    {u"La(5)", Kind::Label, u"Fr3", {3960, 840, 0, 0}, u"設定時刻まで", {u"ＭＳ Ｐゴシック", 10.2, true, false}, 0x004000, kUnset, kTransparent | kAutoSize},
    {u"La22", Kind::Label, u"Fr3", {5400, 720, 1692, 372}, u"", {u"ＭＳ Ｐゴシック", 22.2, true, true}, 0x800080, kUnset, kTransparent | kCentred},
    {u"Ll21", Kind::Label, u"Fr3", {3240, 240, 972, 492}, u"終了", {u"ＭＳ Ｐゴシック", 22.2, true, false}, 0x804040, kUnset, kTransparent | kHidden},
    // Inside slot frame Fr4.
    {u"L31", Kind::Label, u"Fr4", {600, 240, 1332, 372}, u"開始時刻", {}, 0x000080, kUnset, kTransparent},
    {u"L32", Kind::Label, u"Fr4", {2040, 240, 492, 372}, u"", {u"ＭＳ Ｐゴシック", 16.2, true, false}, kUnset, kUnset, kTransparent | kCentred},
    {u"La1(7)", Kind::Label, u"Fr4", {2520, 360, 252, 252}, u"時", {u"ＭＳ Ｐゴシック", 9, true, false}, kUnset, kUnset, kTransparent},
    {u"L33", Kind::Label, u"Fr4", {2880, 240, 492, 372}, u"", {u"ＭＳ Ｐゴシック", 16.2, true, false}, kUnset, kUnset, kTransparent | kCentred},
    {u"La2(6)", Kind::Label, u"Fr4", {3360, 360, 252, 252}, u"分", {u"ＭＳ Ｐゴシック", 9, true, false}, kUnset, kUnset, kTransparent},
    {u"La(6)", Kind::Label, u"Fr4", {3960, 360, 0, 0}, u"設定時刻まで", {u"ＭＳ Ｐゴシック", 10.2, true, false}, 0x004000, kUnset, kTransparent | kAutoSize},
    {u"La31", Kind::Label, u"Fr4", {5400, 240, 1692, 372}, u"", {u"ＭＳ Ｐゴシック", 22.2, true, true}, 0x800080, kUnset, kTransparent | kCentred},
    {u"L34", Kind::Label, u"Fr4", {600, 720, 1332, 372}, u"終了時刻", {}, 0x000080, kUnset, kTransparent},
    {u"L35", Kind::Label, u"Fr4", {2040, 720, 492, 372}, u"", {u"ＭＳ Ｐゴシック", 16.2, true, false}, kUnset, kUnset, kTransparent | kCentred},
    {u"Lab1(3)", Kind::Label, u"Fr4", {2520, 840, 252, 252}, u"時", {u"ＭＳ Ｐゴシック", 9, true, false}, kUnset, kUnset, kTransparent},
    {u"L36", Kind::Label, u"Fr4", {2880, 720, 492, 372}, u"", {u"ＭＳ Ｐゴシック", 16.2, true, false}, kUnset, kUnset, kTransparent | kCentred},
    {u"La3(3)", Kind::Label, u"Fr4", {3360, 840, 252, 252}, u"分", {u"ＭＳ Ｐゴシック", 9, true, false}, kUnset, kUnset, kTransparent},
    {u"La(7)", Kind::Label, u"Fr4", {3960, 840, 0, 0}, u"設定時刻まで", {u"ＭＳ Ｐゴシック", 10.2, true, false}, 0x004000, kUnset, kTransparent | kAutoSize},
    {u"La32(2)", Kind::Label, u"Fr4", {5400, 720, 1692, 372}, u"", {u"ＭＳ Ｐゴシック", 22.2, true, true}, 0x800080, kUnset, kTransparent | kCentred},
    {u"Ll31", Kind::Label, u"Fr4", {3360, 240, 972, 492}, u"終了", {u"ＭＳ Ｐゴシック", 22.2, true, false}, 0x804040, kUnset, kTransparent | kHidden},
    // Inside slot frame Fr5.
    {u"L41", Kind::Label, u"Fr5", {600, 240, 1332, 372}, u"開始時刻", {}, 0x000080, kUnset, kTransparent},
    {u"L42", Kind::Label, u"Fr5", {2040, 240, 492, 372}, u"", {u"ＭＳ Ｐゴシック", 16.2, true, false}, kUnset, kUnset, kTransparent | kCentred},
    {u"La1(9)", Kind::Label, u"Fr5", {2520, 360, 252, 252}, u"時", {u"ＭＳ Ｐゴシック", 9, true, false}, kUnset, kUnset, kTransparent},
    {u"L43", Kind::Label, u"Fr5", {2880, 240, 492, 372}, u"", {u"ＭＳ Ｐゴシック", 16.2, true, false}, kUnset, kUnset, kTransparent | kCentred},
    {u"La2(8)", Kind::Label, u"Fr5", {3360, 360, 252, 252}, u"分", {u"ＭＳ Ｐゴシック", 9, true, false}, kUnset, kUnset, kTransparent},
    {u"La(8)", Kind::Label, u"Fr5", {3960, 360, 0, 0}, u"設定時刻まで", {u"ＭＳ Ｐゴシック", 10.2, true, false}, 0x004000, kUnset, kTransparent | kAutoSize},
    {u"La41", Kind::Label, u"Fr5", {5400, 240, 1692, 372}, u"", {u"ＭＳ Ｐゴシック", 22.2, true, true}, 0x800080, kUnset, kTransparent | kCentred},
    {u"L44", Kind::Label, u"Fr5", {600, 720, 1332, 372}, u"終了時刻", {}, 0x000080, kUnset, kTransparent},
    {u"L45", Kind::Label, u"Fr5", {2040, 720, 492, 372}, u"", {u"ＭＳ Ｐゴシック", 16.2, true, false}, kUnset, kUnset, kTransparent | kCentred},
    {u"Lab1(4)", Kind::Label, u"Fr5", {2520, 840, 252, 252}, u"時", {u"ＭＳ Ｐゴシック", 9, true, false}, kUnset, kUnset, kTransparent},
    {u"L46", Kind::Label, u"Fr5", {2880, 720, 492, 372}, u"", {u"ＭＳ Ｐゴシック", 16.2, true, false}, kUnset, kUnset, kTransparent | kCentred},
    {u"La3(4)", Kind::Label, u"Fr5", {3360, 840, 252, 252}, u"分", {u"ＭＳ Ｐゴシック", 9, true, false}, kUnset, kUnset, kTransparent},
    {u"La(9)", Kind::Label, u"Fr5", {3960, 840, 0, 0}, u"設定時刻まで", {u"ＭＳ Ｐゴシック", 10.2, true, false}, 0x004000, kUnset, kTransparent | kAutoSize},
    {u"La42", Kind::Label, u"Fr5", {5400, 720, 1692, 372}, u"", {u"ＭＳ Ｐゴシック", 22.2, true, true}, 0x800080, kUnset, kTransparent | kCentred},
    {u"Ll41", Kind::Label, u"Fr5", {3360, 240, 972, 492}, u"終了", {u"ＭＳ Ｐゴシック", 22.2, true, false}, 0x804040, kUnset, kTransparent | kHidden},
    // The warning panel, in front of the slot frames.
    {u"TAK", Kind::Frame, nullptr, {120, 1320, 7332, 6612}, u"", {}, kUnset, 0x00FFFF, 0},
    {u"Label8", Kind::Label, u"TAK", {960, 240, 1452, 372}, u"日付設定は、", {u"HG丸ｺﾞｼｯｸM-PRO", 13.8, true, false}, 0x0000C0, kUnset, kTransparent},
    {u"tak1", Kind::Label, u"TAK", {2520, 180, 2292, 492}, u"", {u"HG正楷書体-PRO", 18, true, false}, 0xC000C0, kUnset, kTransparent},
    {u"Label9", Kind::Label, u"TAK", {4800, 240, 972, 372}, u"です。", {u"HG丸ｺﾞｼｯｸM-PRO", 13.8, true, false}, 0x0000C0, kUnset, kTransparent},
    {u"TAKU", Kind::Label, u"TAK", {120, 600, 7092, 5532}, u" 今日の日付ではありません！", {u"ＤＦPOP体", 24, true, false}, 0xFF0000, 0x00FFFF, 0},
    // The record navigation bar over the top edge of the clock frame.
    {u"Fo", Kind::Frame, nullptr, {4560, 0, 1932, 252}, nullptr, {}, kUnset, 0x0000FF, kHidden},
    {u"PreviousRecord", Kind::Button, u"Fo", {120, 0, 732, 252}, u"前のﾃﾞｰﾀ", {u"ＭＳ Ｐゴシック", 7.8, false, false}, kUnset, kUnset, 0},
    {u"NextRecord", Kind::Button, u"Fo", {960, 0, 852, 252}, u"次のﾃﾞｰﾀ", {u"ＭＳ Ｐゴシック", 7.8, false, false}, kUnset, kUnset, 0},
};

const MenuRow kMainMenu[] = {
    {u"MNUAA(1)", u"ファイル(&F)", nullptr, nullptr, true, true, false},
    {u"MNUA(0)", u"ファイルの保存又は開く", u"MNUAA(1)", "Ctrl+A", false, true, false},
    {u"MNUB(2)", u"名前を付けて保存", u"MNUAA(1)", "Ctrl+B", false, false, false},
    {u"MNU1", u"ファイルにデータを追加", u"MNUAA(1)", "Ctrl+C", false, false, false},
    {u"MNU2", u"データの削除", u"MNUAA(1)", "Ctrl+D", false, false, false},
    {u"MNU3", u"ファイルの削除", u"MNUAA(1)", "Ctrl+E", false, false, false},
    {u"MNUC(3)", u"終了", u"MNUAA(1)", "Ctrl+X", false, true, false},
    {u"MNUBB(0)", u"表示設定(&S)", nullptr, nullptr, true, true, false},
    {u"MNUD(1)", u"日付表示(&N)", u"MNUBB(0)", nullptr, true, true, false},
    {u"MNUE(0)", u"英語", u"MNUD(1)", "F1", false, true, true},
    {u"MNUE(1)", u"日本語", u"MNUD(1)", "F2", false, true, false},
    {u"MNUCC(0)", u"時刻表示(&G)", u"MNUBB(0)", nullptr, true, true, false},
    {u"MNUF(0)", u"24時間", u"MNUCC(0)", "F3", false, true, true},
    {u"MNUF(1)", u"12時間", u"MNUCC(0)", "F4", false, true, false},
    {u"MNUBCC", u"バックカラー(&V)", u"MNUBB(0)", nullptr, true, true, false},
    {u"MNUBC(0)", u"青", u"MNUBCC", "Ctrl+F1", false, true, true},
    {u"MNUBC(1)", u"緑", u"MNUBCC", "Ctrl+F2", false, true, false},
    {u"MNUBC(2)", u"黄", u"MNUBCC", "Ctrl+F3", false, true, false},
    {u"MNUFCC", u"フォントカラー(&Z)", u"MNUBB(0)", nullptr, true, true, false},
    {u"MNUFC(0)", u"黒", u"MNUFCC", "Ctrl+F4", false, true, true},
    {u"MNUFC(1)", u"赤", u"MNUFCC", "Ctrl+F5", false, true, false},
    {u"MNUFC(2)", u"青", u"MNUFCC", "Ctrl+F6", false, true, false},
    // Keeps the window above the others; an on/off item of the menu itself.
    {u"MNUAbove", u"常に手前に表示(&A)", u"MNUBB(0)", nullptr, false, true, false},
    // The program's own: the tray icon, off by default. Shown by the shell that has one.
    {u"MNUTR", u"トレイに表示(&T)", u"MNUBB(0)", nullptr, false, false, false},
    // An item of the menu bar itself that acts when chosen.
    {u"MNUI(1)", u"項目入力(&C)", nullptr, nullptr, false, true, false},
    // The notices: which are given. A row without a name is a separator.
    {u"MNUN", u"通知(&N)", nullptr, nullptr, true, true, false},
    {u"MNUNT", u"時刻の通知(&T)", u"MNUN", nullptr, false, true, true},
    {nullptr, nullptr, u"MNUN", nullptr, false, true, false},
    {u"MNUNR(0)", u"事前通知なし", u"MNUN", nullptr, false, true, true},
    {u"MNUNR(1)", u"1分前に通知", u"MNUN", nullptr, false, true, false},
    {u"MNUNR(2)", u"5分前に通知", u"MNUN", nullptr, false, true, false},
    {u"MNUNR(3)", u"10分前に通知", u"MNUN", nullptr, false, true, false},
    // The calendars followed: the first line tells their state (its caption is written
    // by the program), the second joins the meeting now or next (greyed while there is
    // none), the last opens their dialog.
    {u"MNUK", u"カレンダー(&K)", nullptr, nullptr, true, true, false},
    {u"MNUKS", u"カレンダー", u"MNUK", nullptr, false, true, false, false},
    {u"MNUKJ", u"次の会議に参加(&J)", u"MNUK", "Ctrl+J", false, true, false, false},
    {nullptr, nullptr, u"MNUK", nullptr, false, true, false},
    {u"MNUKC", u"カレンダーの設定(&S)…", u"MNUK", nullptr, false, true, false},
};
// clang-format on

}  // namespace

// The span takes its length from the array, so a new row needs no count changed, and the array has
// static storage, so the span stays valid for the whole run. Row order is drawing order: TAK must
// stay after Fr1 to Fr5, because it starts at the same 120, 1320 and is 6612 high, which covers
// the slots down to 6120 + 1212 = 7332. Slot tops are 1200 apart, so slot n starts at 120 + 1200 *
// n. With slot 1 at 1320, the whole slot area lies below the start height of 1308.
std::span<const Row> mainWindow() { return kMainRows; }
// Separators are part of the span, so a reader must test name for nullptr before using it. Of the
// 30 rows one is a separator, which leaves the model with 29 menu items. Each name must be unique,
// since the model enters the items in a map by name and a second entry would replace the first.
// The checked and visible columns give only the starting state; the table is const, and later
// changes live in the model's MenuItem objects.
std::span<const MenuRow> mainMenu() { return kMainMenu; }

}  // namespace vemra::layout
