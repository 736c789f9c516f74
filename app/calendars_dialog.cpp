#include "app/calendars_dialog.h"

#include "app/calendar_list.h"
#include "app/calendar_preferences.h"
#include "app/program.h"
#include "calendar/calendar_texts.h"
#include "platform/calendar_source.h"
#include "platform/clock.h"
#include "platform/file_chooser.h"
#include "platform/prompter.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopedValueRollback>

#include <algorithm>
#include <memory>

namespace vemra {
namespace {

namespace names = calendars_dialog;

QString nameOf(const char16_t* name) { return QString::fromUtf16(name); }

// How the field writes a list of addresses, and what it reads as separators: commas,
// as written, and semicolons and spaces, as other programs list addresses.
const QString kAddressSeparator = QStringLiteral(", ");

QStringList typedEntries(const QString& text) {
  static const QRegularExpression separators(QStringLiteral("[,;\\s]+"));
  return text.split(separators, Qt::SkipEmptyParts);
}

}  // namespace

unsigned CalendarRowsState::differences(const CalendarRowsState& o) const {
  return (rows != o.rows ? unsigned{kCaption} : 0u) |
         (selected != o.selected ? unsigned{kValue} : 0u);
}

unsigned EditFieldState::differences(const EditFieldState& o) const {
  return (text != o.text ? unsigned{kCaption} : 0u) |
         (enabled != o.enabled ? unsigned{kEnabled} : 0u);
}

void EditField::setText(const QString& text) {
  if (state().text == text) return;
  edit().text = text;
  if (onChange_) onChange_();
}

unsigned ChoiceState::differences(const ChoiceState& o) const {
  return (on != o.on ? unsigned{kValue} : 0u) | (enabled != o.enabled ? unsigned{kEnabled} : 0u);
}

void Choice::setOn(bool on) {
  if (state().on == on) return;
  edit().on = on;
  if (onChange_) onChange_();
}

unsigned ButtonState::differences(const ButtonState& o) const {
  return enabled != o.enabled ? unsigned{kEnabled} : 0u;
}

CalendarsDialogModel::CalendarsDialogModel(ProgramModel& program)
    : program_(program),
      window_(nameOf(names::kWindow),
              WindowState{calendar_text::settingsTitle(), false, 0, false, {}}),
      summary_(nameOf(names::kSummary), LabelState{}),
      rows_(nameOf(names::kList), CalendarRowsState{}),
      addFile_(nameOf(names::kAddFile), ButtonState{}),
      addAddress_(nameOf(names::kAddAddress), ButtonState{}),
      remove_(nameOf(names::kRemove), ButtonState{}),
      readAll_(nameOf(names::kReadAll), ButtonState{}),
      close_(nameOf(names::kClose), ButtonState{}),
      addresses_(nameOf(names::kAddresses), EditFieldState{}),
      refused_(nameOf(names::kAddressesRefused), LabelState{}),
      showFree_(nameOf(names::kShowFree), ChoiceState{}),
      showDeclined_(nameOf(names::kShowDeclined), ChoiceState{}) {
  program_.addCommand(nameOf(names::kMenuOpen), [this] { open(); });
  addresses_.onChange([this] {
    if (!writing_) typed_ = true;
  });
  refused_.setVisible(false);
  showFree_.onChange([this] { choiceChanged(showFree_); });
  showDeclined_.onChange([this] { choiceChanged(showDeclined_); });
  refresh();
}

CalendarsDialogModel::~CalendarsDialogModel() = default;

void CalendarsDialogModel::attach(CalendarList& list, FileChooser& files) {
  list_ = &list;
  files_ = &files;
  // The list may outlive the model, or go first: a change after the model has gone
  // finds it expired, and the model never calls a list that has gone.
  list_->onChanged([this, alive = std::weak_ptr<const bool>(alive_)] {
    if (!alive.expired()) listChanged();
  });
  refresh();
}

void CalendarsDialogModel::attachPreferences(CalendarPreferences* preferences) {
  preferences_ = preferences;
  typed_ = false;
  refreshPreferences();
}

Choice& CalendarsDialogModel::choice(QStringView name) {
  for (Choice* c : choices())
    if (c->name() == name) return *c;
  noSuchControl("CalendarsDialogModel::choice", name);
}

void CalendarsDialogModel::choiceChanged(Choice& choice) {
  if (writing_) return;
  if (!preferences_) {
    // Greyed: nothing to keep it in.
    refreshPreferences();
    return;
  }
  if (&choice == &showFree_)
    preferences_->setShowFree(choice.isOn());
  else
    preferences_->setShowDeclined(choice.isOn());
}

void CalendarsDialogModel::finishAddresses() {
  if (!typed_) return;
  typed_ = false;
  if (!preferences_) {
    refreshPreferences();
    return;
  }
  QStringList refused;
  const QStringList kept = keptAddresses(typedEntries(addresses_.text()), &refused);
  preferences_->setAddresses(kept);
  const QScopedValueRollback<bool> writing(writing_, true);
  // What was refused stays in the field, to be put right.
  addresses_.setText((kept + refused).join(kAddressSeparator));
  refused_.setCaption(refused.isEmpty() ? QString()
                                        : calendar_text::addressesRefused(
                                              refused, CalendarPreferences::kMaxAddresses));
  refused_.setVisible(!refused.isEmpty());
}

void CalendarsDialogModel::refreshPreferences() {
  const QScopedValueRollback<bool> writing(writing_, true);
  const bool enabled = preferences_ != nullptr;
  addresses_.setEnabled(enabled);
  showFree_.setEnabled(enabled);
  showDeclined_.setEnabled(enabled);
  const ConcernOptions options = enabled ? preferences_->options() : ConcernOptions{};
  showFree_.setOn(options.showFree);
  showDeclined_.setOn(options.showDeclined);
  if (typed_) return;
  addresses_.setText(enabled ? preferences_->addresses().join(kAddressSeparator) : QString());
  refused_.setCaption(QString());
  refused_.setVisible(false);
}

Button& CalendarsDialogModel::button(QStringView name) {
  for (Button* b : buttons())
    if (b->name() == name) return *b;
  noSuchControl("CalendarsDialogModel::button", name);
}

std::vector<Button*> CalendarsDialogModel::buttons() {
  return {&addFile_, &addAddress_, &remove_, &readAll_, &close_};
}

void CalendarsDialogModel::select(int row) {
  rows_.edit().selected = row >= 0 && row < static_cast<int>(sources_.size()) ? row : -1;
  remove_.setEnabled(rows_.selected() >= 0);
}

bool CalendarsDialogModel::run(QStringView control) {
  Button* b = nullptr;
  for (Button* candidate : buttons())
    if (candidate->name() == control) b = candidate;
  if (!b || !b->isEnabled()) return false;
  const QScopedValueRollback<int> busy(inCommand_, inCommand_ + 1);
  if (b == &addFile_)
    addFile();
  else if (b == &addAddress_)
    addAddress();
  else if (b == &remove_)
    remove();
  else if (b == &readAll_)
    list_->readAll();
  else
    close();
  return true;
}

void CalendarsDialogModel::close() {
  finishAddresses();
  window_.setVisible(false);
}

void CalendarsDialogModel::open() {
  // The states are worded against today, which may have turned since the last change.
  refresh();
  if (window_.isVisible()) wantsRaise_ = true;
  window_.setVisible(true);
}

void CalendarsDialogModel::addFile() {
  const std::optional<QString> path =
      files_->openFile(calendar_text::addFileTitle(), calendar_text::fileFilter());
  if (!path || path->isEmpty()) return;
  add(QDir::cleanPath(QFileInfo(*path).absoluteFilePath()));
}

void CalendarsDialogModel::addAddress() {
  const std::optional<QString> typed = program_.services().prompter.input(
      calendar_text::addressPrompt(), calendar_text::addAddressTitle());
  if (!typed) return;
  const QString address = typed->trimmed();
  if (address.isEmpty()) return;
  if (!isReadableAddress(address)) {
    CalendarReading refused;
    refused.error = CalendarReadError::BadAddress;
    program_.services().prompter.message({calendarReadMessage(refused, address),
                                          calendar_text::title(), Buttons::Ok, Icon::Exclamation});
    return;
  }
  add(address);
}

void CalendarsDialogModel::add(const QString& source) {
  list_->add(source);
  refresh();
  const auto found = std::find(sources_.begin(), sources_.end(), source);
  if (found != sources_.end()) select(static_cast<int>(found - sources_.begin()));
}

void CalendarsDialogModel::remove() {
  const QString source = sources_.at(static_cast<size_t>(rows_.selected()));
  const Answer answer = program_.services().prompter.message(
      {calendar_text::removeQuestion(source), calendar_text::title(), Buttons::OkCancel,
       Icon::Information});
  if (answer != Answer::Ok) return;
  // The list may have changed while the question was open: the calendar is found again.
  refresh();
  const auto found = std::find(sources_.begin(), sources_.end(), source);
  if (found == sources_.end()) return;
  list_->remove(static_cast<int>(found - sources_.begin()));
  refresh();
  select(-1);
}

void CalendarsDialogModel::listChanged() {
  refresh();
  if (!inCommand_ && changed_) changed_();
}

void CalendarsDialogModel::refresh() {
  const std::vector<CalendarState> calendars =
      list_ ? list_->calendars() : std::vector<CalendarState>{};
  const QDate today = program_.services().clock.now().date;
  const QString selectedSource =
      rows_.selected() >= 0 ? sources_.at(static_cast<size_t>(rows_.selected())) : QString();
  std::vector<CalendarRow> rows;
  sources_.clear();
  int failed = 0;
  int waiting = 0;
  QDateTime lastRead;
  for (const CalendarState& c : calendars) {
    sources_.push_back(c.source);
    QString state;
    switch (c.kind) {
      case CalendarState::Kind::Waiting:
        ++waiting;
        state = calendar_text::waitingState();
        break;
      case CalendarState::Kind::Read:
        state = calendar_text::readState(c.readAt, c.eventsToday, today);
        break;
      case CalendarState::Kind::Failed:
        ++failed;
        state = calendar_text::failedState(c.source, c.failure, c.failingSince, c.readAt, today);
        break;
    }
    if (c.kind == CalendarState::Kind::Read && c.readAt.isValid() &&
        (!lastRead.isValid() || c.readAt > lastRead))
      lastRead = c.readAt;
    rows.push_back({shownCalendarSource(c.source), state});
  }
  const QString glance = calendar_text::menuState(static_cast<int>(calendars.size()), failed,
                                                  waiting, lastRead, today);
  rows_.edit().rows = std::move(rows);
  // The selection stays on its calendar, wherever its row has gone.
  const auto kept = std::find(sources_.begin(), sources_.end(), selectedSource);
  select(selectedSource.isNull() || kept == sources_.end()
             ? -1
             : static_cast<int>(kept - sources_.begin()));
  summary_.setCaption(glance);
  program_.main().menuItem(names::kMenuState).setCaption(glance);
  addFile_.setEnabled(list_ != nullptr);
  addAddress_.setEnabled(list_ != nullptr);
  readAll_.setEnabled(list_ != nullptr && !calendars.empty());
  refreshPreferences();
}

bool CalendarsDialogModel::hasPending() const {
  if (wantsRaise_ || window_.pending() || summary_.pending() || rows_.pending()) return true;
  if (addresses_.pending() || refused_.pending() || showFree_.pending() || showDeclined_.pending())
    return true;
  return addFile_.pending() || addAddress_.pending() || remove_.pending() || readAll_.pending() ||
         close_.pending();
}

void CalendarsDialogModel::markPushed() {
  window_.markPushed();
  wantsRaise_ = false;
  summary_.markPushed();
  rows_.markPushed();
  for (Button* b : buttons()) b->markPushed();
  addresses_.markPushed();
  refused_.markPushed();
  for (Choice* c : choices()) c->markPushed();
}

}  // namespace vemra
