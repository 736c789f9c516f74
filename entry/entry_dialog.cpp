/*
 * Builds the entry dialog's state from the layout table and ties control names to the actions they
 * run. The constructor creates the controls, groups them into slots, then registers commands and
 * field rules, each step needing the one before. After that, open() fills the dialog from the main
 * window, run() carries out commands by name, and "C1" commits everything before closing. The
 * pending marks on the controls are gathered by hasPending() and reset by markPushed().
 */
#include "entry/entry_dialog.h"

#include "entry/commit.h"
#include "entry/entry_layout.h"
#include "entry/field_rules.h"
#include "entry/opening.h"
#include "entry/today.h"
#include "main_window/main_window.h"

namespace vemra {
namespace {

// Control names of one slot. The two check boxes are missing here because the constructor finds
// them by index instead.
struct EntrySlotNames {
  const char16_t *frame, *nameClear, *startClear, *endClear, *name, *startText, *startHour,
      *startMinute, *endText, *endHour, *endMinute;
};

// clang-format off
const EntrySlotNames kEntrySlotNames[kEntrySlotCount] = {
    {u"Fr1", u"Label5", u"Label3", u"Label4", u"Te1", u"T1", u"T2", u"T3", u"T4", u"T5", u"T6"},
    {u"Fr2", u"Label8", u"Label7", u"Label6", u"Te11", u"T11", u"T12", u"T13", u"T14", u"T15", u"T16"},
    {u"Fr3", u"Label11", u"Label10", u"Label9", u"Te21", u"T21", u"T22", u"T23", u"T24", u"T25", u"T26"},
    {u"Fr4", u"Label14", u"Label13", u"Label12", u"Te31", u"T31", u"T32", u"T33", u"T34", u"T35", u"T36"},
    {u"Fr5", u"Label17", u"Label16", u"Label15", u"Te41", u"T41", u"T42", u"T43", u"T44", u"T45", u"T46"},
};
// clang-format on

// The dialog's outer height for one to five slots: each ends below slot frame n.
constexpr std::array<Twips, kEntrySlotCount> kDialogHeights = {2576, 3950, 5324, 6716, 8100};

}  // namespace

EntryDialogModel::EntryDialogModel(MainWindowModel& main, const Clock& clock)
    : main_(main),
      clock_(clock),
      window_(QStringLiteral("Form2"),
              WindowState{QStringLiteral("項目設定"), false, layout::kDialogStartHeight, false,
                          rgb(layout::kDialogBackground)}),
      slotCount_(QStringLiteral("Op1"), kEntrySlotCount),
      dateMenu_(QStringLiteral("mnua(1)"), MenuItemState{false, false}) {
  // The name tables keep pointers to elements of the stores, so a store must not move its elements
  // as it grows. Frames are kept as labels, which is why they are looked up with label() below.
  for (const layout::Row& row : layout::entryDialog()) {
    const QString name = QString::fromUtf16(row.name);
    switch (row.kind) {
      case layout::Kind::Label:
      case layout::Kind::Frame: {
        Label& l = labelStore_.emplace_back(name, row.labelState());
        labels_.insert(name, &l);
        break;
      }
      case layout::Kind::TextBox: {
        TextBox& b = boxStore_.emplace_back(
            name, TextBoxState{row.caption ? QString::fromUtf16(row.caption) : QString(),
                               !row.has(layout::kHidden)});
        boxes_.insert(name, &b);
        break;
      }
      case layout::Kind::Check: {
        // "CH1(7)" has six characters, so mid(4, 1) gives "7". Text that is no number would turn
        // into index 0, so the names must keep this form.
        const int index = name.mid(4, name.size() - 5).toInt();  // "CH1(i)"
        checks_.at(static_cast<size_t>(index)) = std::make_unique<CheckBox>(
            name, CheckBoxState{row.has(layout::kChecked) ? 1 : 0, !row.has(layout::kHidden)});
        break;
      }
      case layout::Kind::Button:
      case layout::Kind::Option:
        break;  // buttons only act; the options are the group below
    }
  }
  dateFrame_ = &label(u"Fra1");
  for (int k = 0; k < kEntrySlotCount; ++k) {
    const EntrySlotNames& n = kEntrySlotNames[k];
    // Checks come in pairs, start then end: slot 3 (k = 2) takes checks 4 and 5.
    slots_.push_back(EntrySlot{
        label(n.frame), label(n.nameClear), label(n.startClear), label(n.endClear), textBox(n.name),
        textBox(n.startText), textBox(n.startHour), textBox(n.startMinute), check(2 * k),
        textBox(n.endText), textBox(n.endHour), textBox(n.endMinute), check(2 * k + 1)});
  }
  slotCount_.onSelect([this](int index) { slotCountAction(index); });
  addCommand(QStringLiteral("C1"), [this] {
    commitEntry(*this, main_, clock_);
    close();
  });
  addCommand(QStringLiteral("Command1"), [this] { close(); });
  // Only shows the date frame; the "OK" command takes the date and hides the frame again.
  addCommand(dateMenu_.name(), [this] { dateFrame_->setVisible(true); });
  addCommand(QStringLiteral("OK"), [this] { takeDate(); });
  addCommand(QStringLiteral("YYA"), [this] { textBox(u"YY").setText(todayYear(clock_)); });
  addCommand(QStringLiteral("MMA"), [this] { textBox(u"MM").setText(todayMonth(clock_)); });
  addCommand(QStringLiteral("DDA"), [this] { textBox(u"DD").setText(todayDay(clock_)); });
  // These commands hold references to the elements of slots_, so they are added once it is filled,
  // and the elements must stay where they are.
  for (EntrySlot& s : slots_) {
    addCommand(s.nameClear.name(), [&s] { clearName(s); });
    addCommand(s.startClear.name(), [&s] { clearStartRow(s); });
    addCommand(s.endClear.name(), [&s] { clearEndRow(s); });
  }
  // The boxes got their first texts before any rule was attached, so the three rules are also run
  // by hand below.
  attachFieldRules(*this, clock_);
  // The hidden copies follow from the date boxes through their rules from the start,
  // so that a date box an opening leaves as it is still has its copy.
  runYearRule(*this, clock_);
  runMonthRule(*this, clock_);
  runDayRule(*this, clock_);
}

EntryDialogModel::~EntryDialogModel() = default;

// An unknown name gives a null pointer here, so noSuchControl must not return.
Label& EntryDialogModel::label(QStringView name) {
  Label* l = labels_.value(name.toString());
  if (!l) noSuchControl("EntryDialogModel::label", name);
  return *l;
}

TextBox& EntryDialogModel::textBox(QStringView name) {
  TextBox* b = boxes_.value(name.toString());
  if (!b) noSuchControl("EntryDialogModel::textBox", name);
  return *b;
}

void EntryDialogModel::open() {
  fillFromMainWindow(*this, main_, clock_);
  window_.setVisible(true);
  raise_ = true;
}

// Reports a request once: the flag is cleared on reading, and several open() calls before that
// count as one.
bool EntryDialogModel::takeRaiseRequest() {
  const bool raise = raise_;
  raise_ = false;
  return raise;
}

// Index 2 shows frames 1 to 3, hides 4 and 5 and sets the height to 5324. The index must be 0 to
// 4, since at() throws for others. Choosing a count also makes the date menu usable, which run()
// refuses while it is hidden.
void EntryDialogModel::slotCountAction(int index) {
  for (int k = 1; k <= kEntrySlotCount; ++k) slot(k).frame.setVisible(k <= index + 1);
  window_.setOuterHeight(kDialogHeights.at(static_cast<size_t>(index)));
  dateMenu_.setVisible(true);
}

bool EntryDialogModel::run(QStringView control) {
  // Once close() has run, each command is refused, so a second "C1" cannot commit again.
  if (closed_) return false;
  if (control == dateMenu_.name() && !dateMenu_.isVisible()) return false;
  return commands_.run(control);
}

void EntryDialogModel::addCommand(const QString& control, std::function<void()> command) {
  commands_.add(control, std::move(command));
}

// Sends just the three date cells; the date key in DD2 is left to commitEntry.
void EntryDialogModel::takeDate() {
  // The date goes to the main window at once; a later "キャンセル" keeps it.
  main_.label(u"FYY").setCaption(textBox(u"YY1").text());
  main_.label(u"FMM").setCaption(textBox(u"MM1").text());
  main_.label(u"FDD").setCaption(textBox(u"DD1").text());
  runYearRule(*this, clock_);
  runMonthRule(*this, clock_);
  runDayRule(*this, clock_);
  dateFrame_->setVisible(false);
}

void EntryDialogModel::close() {
  window_.setVisible(false);
  closed_ = true;
}

// Must look at the same controls as markPushed(): one checked here but not reset there would stay
// pending for good.
bool EntryDialogModel::hasPending() const {
  if (window_.pending() || dateMenu_.pending()) return true;
  for (const Label& l : labelStore_)
    if (l.pending()) return true;
  for (const TextBox& b : boxStore_)
    if (b.pending()) return true;
  // Each entry is used without a null test, so the layout needs a Check row for every index.
  for (const auto& c : checks_)
    if (c->pending()) return true;
  for (int i = 0; i < slotCount_.size(); ++i)
    if (slotCount_.at(i).pending()) return true;
  return false;
}

void EntryDialogModel::markPushed() {
  window_.markPushed();
  dateMenu_.markPushed();
  for (Label& l : labelStore_) l.markPushed();
  for (TextBox& b : boxStore_) b.markPushed();
  for (auto& c : checks_) c->markPushed();
  for (int i = 0; i < slotCount_.size(); ++i) slotCount_.at(i).markPushed();
}

}  // namespace vemra
