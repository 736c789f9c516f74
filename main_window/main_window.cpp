#include "main_window/main_window.h"

#include "main_window/main_layout.h"

#include <algorithm>

namespace vemra {
namespace {

// The control names of one slot by role. The table rows are filled by position, and as the names
// all share one type the compiler can't notice a swap: in slot 2 the fourth string, La1(2),
// becomes startHourUnit only because that member is fourth.
struct SlotNames {
  // The names from frame to endedMark must exist as layout rows. The last four, from startFlag on,
  // have no row and are created by the constructor as hidden labels.
  const char16_t *frame, *startTitle, *startHour, *startHourUnit, *startMinute, *startMinuteUnit,
      *startCaption, *startCountdown, *endTitle, *endHour, *endHourUnit, *endMinute, *endMinuteUnit,
      *endCaption, *endCountdown, *endedMark, *startFlag, *endFlag, *startTimeNumber,
      *endTimeNumber;
  // Numbers rather than names, passed to startSwitch() and endSwitch(). Slot 1 holds 0 and 1, slot
  // 2 holds 1 and 0, so the slot's own index can't stand in for endSwitch.
  int startSwitch, endSwitch;
};

// The names follow no pattern: slot 1's "分" is La2(1) while its end countdown is
// La2(0), and the end switches of slots 1 and 2 are CH2(1) and CH2(0). One table.
// clang-format off
const SlotNames kSlotNames[kSlotCount] = {
    {u"Fr1", u"L1", u"L2", u"La1(0)", u"L3", u"La2(1)", u"La(0)", u"La1(1)",
     u"L4", u"L5", u"Lab1(1)", u"L6", u"La3(0)", u"La(1)", u"La2(0)", u"Ll1",
     u"L8", u"L9", u"TM1", u"TM2", 0, 1},
    {u"Fr2", u"L11", u"L12", u"La1(2)", u"L13", u"La2(3)", u"La(3)", u"La11",
     u"L14", u"L15", u"Lab1(0)", u"L16", u"La3(1)", u"La(2)", u"La12", u"Ll11",
     u"L18", u"L19", u"TM3", u"TM4", 1, 0},
    {u"Fr3", u"L21", u"L22", u"La1(5)", u"L23", u"La2(4)", u"La(4)", u"La21",
     u"L24", u"L25", u"Lab1(2)", u"L26", u"La3(2)", u"La(5)", u"La22", u"Ll21",
     u"L28", u"L29", u"TM5", u"TM6", 2, 2},
    {u"Fr4", u"L31", u"L32", u"La1(7)", u"L33", u"La2(6)", u"La(6)", u"La31",
     u"L34", u"L35", u"Lab1(3)", u"L36", u"La3(3)", u"La(7)", u"La32(2)", u"Ll31",
     u"L38", u"L39", u"TM7", u"TM8", 3, 3},
    {u"Fr5", u"L41", u"L42", u"La1(9)", u"L43", u"La2(8)", u"La(8)", u"La41",
     u"L44", u"L45", u"Lab1(4)", u"L46", u"La3(4)", u"La(9)", u"La42", u"Ll41",
     u"L48", u"L49", u"TM9", u"TM10", 4, 4},
};
// clang-format on

// Working cells that no layout row draws: they sit in hidden frames or beyond the
// window's right edge.
LabelState hidden(const QString& caption) {
  // Only caption and visibility are set; the other fields keep LabelState's defaults. The caption
  // is the cell's storage, so values are kept as text.
  LabelState s;
  s.caption = caption;
  s.visible = false;
  return s;
}

}  // namespace

MainWindowModel::MainWindowModel()
    : window_(QStringLiteral("FORM1"),
              WindowState{QStringLiteral("Vemra"), true, layout::kMainStartHeight, false,
                          rgb(layout::kMainBackground)}),
      slotCount_(QStringLiteral("Op1"), kSlotCount) {
  for (const layout::Row& row : layout::mainWindow()) {
    if (row.kind == layout::Kind::Label || row.kind == layout::Kind::Frame)
      addLabel(QString::fromUtf16(row.name), row.labelState());
  }
  for (int i = 1; i <= 5; ++i)
    addLabel(QStringLiteral("P%1").arg(i), hidden(QStringLiteral("FALSE")));
  for (const SlotNames& s : kSlotNames) {
    addLabel(QString::fromUtf16(s.startFlag), hidden(QStringLiteral("1")));
    addLabel(QString::fromUtf16(s.endFlag), hidden(QStringLiteral("1")));
    addLabel(QString::fromUtf16(s.startTimeNumber), hidden(QString()));
    addLabel(QString::fromUtf16(s.endTimeNumber), hidden(QString()));
  }
  for (const char16_t* name : {u"FYY", u"FMM", u"FDD", u"DD2", u"DD1", u"TIM"})
    addLabel(QString::fromUtf16(name), hidden(QString()));

  for (int i = 0; i < kSlotCount; ++i) {
    ch1_.at(static_cast<size_t>(i)) =
        std::make_unique<CheckBox>(QStringLiteral("CH1(%1)").arg(i), CheckBoxState{1, false});
    ch2_.at(static_cast<size_t>(i)) =
        std::make_unique<CheckBox>(QStringLiteral("CH2(%1)").arg(i), CheckBoxState{1, false});
  }
  for (const SlotNames& s : kSlotNames) {
    auto l = [this](const char16_t* name) -> Label& { return label(QStringView(name)); };
    slots_.push_back(SlotControls{l(s.frame),
                                  l(s.startTitle),
                                  l(s.startHour),
                                  l(s.startHourUnit),
                                  l(s.startMinute),
                                  l(s.startMinuteUnit),
                                  l(s.startCaption),
                                  l(s.startCountdown),
                                  l(s.endTitle),
                                  l(s.endHour),
                                  l(s.endHourUnit),
                                  l(s.endMinute),
                                  l(s.endMinuteUnit),
                                  l(s.endCaption),
                                  l(s.endCountdown),
                                  l(s.endedMark),
                                  l(s.startFlag),
                                  l(s.endFlag),
                                  l(s.startTimeNumber),
                                  l(s.endTimeNumber),
                                  startSwitch(s.startSwitch),
                                  endSwitch(s.endSwitch)});
  }
  for (int pos = 0; pos < kCellCount; ++pos)
    cells_.at(static_cast<size_t>(pos)) =
        &label(QStringView(kCellNames.at(static_cast<size_t>(pos))));

  for (const layout::MenuRow& row : layout::mainMenu()) {
    if (!row.name) continue;  // a separator
    MenuItem& item = menuStore_.emplace_back(
        QString::fromUtf16(row.name),
        MenuItemState{row.visible, row.checked, QString::fromUtf16(row.caption), row.enabled});
    menu_.insert(item.name(), &item);
  }
}

// Names must be unique across layout rows and working cells. The assertion checks this in debug
// builds only; without it a repeated name would leave two labels in the store, with the map
// pointing to the later one.
Label& MainWindowModel::addLabel(const QString& name, LabelState state) {
  Q_ASSERT(!labels_.contains(name));
  Label& l = labelStore_.emplace_back(name, std::move(state));
  labels_.insert(name, &l);
  return l;
}

Label& MainWindowModel::label(QStringView name) {
  // value() gives a null pointer for an unknown name. noSuchControl must not return, as the next
  // step dereferences the pointer.
  Label* l = labels_.value(name.toString());
  if (!l) noSuchControl("MainWindowModel::label", name);
  return *l;
}

const Label& MainWindowModel::label(QStringView name) const {
  // Shares the lookup above. Casting const away is harmless here because the lookup changes
  // nothing and the result is const again.
  return const_cast<MainWindowModel*>(this)->label(name);
}

MenuItem& MainWindowModel::menuItem(QStringView name) {
  MenuItem* item = menu_.value(name.toString());
  if (!item) noSuchControl("MainWindowModel::menuItem", name);
  return *item;
}

// Only what the view draws counts: the main window shows no option or check box, so
// Op1, CH1 and CH2 are state that the tick and the responses read, never drawn. The
// tick scheduler asks this after every tick to choose between another tick in 10 ms
// and the next second; a change no one sees must not cost it a tick. markPushed marks
// them all the same, so that every control's pending() means "since the last push".
bool MainWindowModel::hasPending() const {
  if (window_.pending()) return true;
  for (const Label& l : labelStore_)
    if (l.pending()) return true;
  for (const MenuItem& m : menuStore_)
    if (m.pending()) return true;
  return false;
}

// True if anything is pending beyond the captions the caller allows: those of the listed labels
// and, if windowCaption is set, that of the window. Labels are matched by address, so the list
// must point at this model's own labels. Unlike hasPending, this also counts the controls that are
// never drawn.
bool MainWindowModel::hasPendingBesides(const std::vector<const Label*>& captionsOnly,
                                        bool windowCaption) const {
  const unsigned windowFields = window_.pending();
  // The comparison is for equality, not a bit test: a window with its caption and another field
  // pending returns true even when windowCaption is set.
  if (windowFields && !(windowCaption && windowFields == kCaption)) return true;
  for (const Label& l : labelStore_) {
    const unsigned fields = l.pending();
    if (!fields) continue;
    // A listed label passes only if its caption is the sole pending field. The list is searched
    // only for such labels, since any other field settles the answer.
    if (fields != kCaption ||
        std::find(captionsOnly.begin(), captionsOnly.end(), &l) == captionsOnly.end())
      return true;
  }
  for (const MenuItem& m : menuStore_)
    if (m.pending()) return true;
  // An option or check box has no allowed change, so one pending field on any of them is enough.
  for (int i = 0; i < slotCount_.size(); ++i)
    if (slotCount_.at(i).pending()) return true;
  for (const auto& c : ch1_)
    if (c->pending()) return true;
  for (const auto& c : ch2_)
    if (c->pending()) return true;
  return false;
}

// Call this only once the view has taken the changes, since whatever is pending now will no longer
// be reported. Every store has to be covered: a control left out would stay pending after its
// first change, and the checks that include it would keep returning true.
void MainWindowModel::markPushed() {
  window_.markPushed();
  for (Label& l : labelStore_) l.markPushed();
  for (MenuItem& m : menuStore_) m.markPushed();
  for (int i = 0; i < slotCount_.size(); ++i) slotCount_.at(i).markPushed();
  for (auto& c : ch1_) c->markPushed();
  for (auto& c : ch2_) c->markPushed();
}

}  // namespace vemra
