#pragma once

#include "core/controls.h"

#include <QString>
#include <QStringView>

#include <functional>
#include <memory>
#include <vector>

// The calendars followed, set up in the window: the dialog "カレンダーの設定" that lists
// them with their states and adds, removes and reads them again, and the first line of
// the main window's calendar menu, which tells their state at a glance. An addition of
// this program's own; the dialog is modeless, so the clock and the window stay in use
// while it is open and its rows change as readings end.
namespace vemra {

class CalendarList;
class CalendarPreferences;
class FileChooser;
class ProgramModel;

// The names of the dialog's controls and of the menu items that show and open it.
namespace calendars_dialog {
inline constexpr char16_t kMenuState[] = u"MNUKS";
inline constexpr char16_t kMenuOpen[] = u"MNUKC";
inline constexpr char16_t kWindow[] = u"CalendarsDialog";
inline constexpr char16_t kSummary[] = u"CalendarsState";
inline constexpr char16_t kList[] = u"Calendars";
inline constexpr char16_t kAddFile[] = u"AddCalendarFile";
inline constexpr char16_t kAddAddress[] = u"AddCalendarAddress";
inline constexpr char16_t kRemove[] = u"RemoveCalendar";
inline constexpr char16_t kReadAll[] = u"ReadCalendars";
inline constexpr char16_t kClose[] = u"CloseCalendars";
inline constexpr char16_t kAddresses[] = u"UserAddresses";
inline constexpr char16_t kAddressesRefused[] = u"UserAddressesRefused";
inline constexpr char16_t kShowFree[] = u"ShowFreeEvents";
inline constexpr char16_t kShowDeclined[] = u"ShowDeclinedEvents";
}  // namespace calendars_dialog

// One calendar's row: what may be shown of its source (never a whole address) and its
// state in words.
struct CalendarRow {
  QString source;
  QString state;
  friend bool operator==(const CalendarRow&, const CalendarRow&) = default;
};

struct CalendarRowsState {
  std::vector<CalendarRow> rows;
  int selected = -1;  // -1: none
  // kCaption: the rows; kValue: the selection.
  unsigned differences(const CalendarRowsState& o) const;
};

// The list of the calendars, in the order they were added, and the row selected.
class CalendarRows : public Control<CalendarRowsState> {
 public:
  using Control::Control;
  const std::vector<CalendarRow>& rows() const { return state().rows; }
  int selected() const { return state().selected; }

 private:
  friend class CalendarsDialogModel;
};

struct ButtonState {
  bool enabled = true;
  unsigned differences(const ButtonState& o) const;
};

// A button that is greyed while its command has nothing to work on.
class Button : public Control<ButtonState> {
 public:
  using Control::Control;
  bool isEnabled() const { return state().enabled; }
  void setEnabled(bool enabled) { edit().enabled = enabled; }
};

struct EditFieldState {
  QString text;
  bool enabled = true;
  // kCaption: the text; kEnabled.
  unsigned differences(const EditFieldState& o) const;
};

// A one-line text box that may be greyed. Its response runs on every real change of
// its text.
class EditField : public Control<EditFieldState> {
 public:
  using Control::Control;
  const QString& text() const { return state().text; }
  bool isEnabled() const { return state().enabled; }
  void setText(const QString& text);
  void setEnabled(bool enabled) { edit().enabled = enabled; }
  void onChange(std::function<void()> response) { onChange_ = std::move(response); }

 private:
  std::function<void()> onChange_;
};

struct ChoiceState {
  bool on = false;
  bool enabled = true;
  // kValue: on or off; kEnabled.
  unsigned differences(const ChoiceState& o) const;
};

// A check box that may be greyed. Its response runs when it really turns on or off.
class Choice : public Control<ChoiceState> {
 public:
  using Control::Control;
  bool isOn() const { return state().on; }
  bool isEnabled() const { return state().enabled; }
  void setOn(bool on);
  void setEnabled(bool enabled) { edit().enabled = enabled; }
  void onChange(std::function<void()> response) { onChange_ = std::move(response); }

 private:
  std::function<void()> onChange_;
};

class CalendarsDialogModel {
 public:
  // Registers "カレンダーの設定" on the program and writes the menu's first line. Until
  // `attach`, there are no calendars: the dialog opens, empty, and only closes.
  explicit CalendarsDialogModel(ProgramModel& program);
  ~CalendarsDialogModel();
  CalendarsDialogModel(const CalendarsDialogModel&) = delete;
  CalendarsDialogModel& operator=(const CalendarsDialogModel&) = delete;

  // The calendars followed and the file dialog that adds one, which outlive the
  // model's use of them: the model becomes the list's one listener.
  void attach(CalendarList& list, FileChooser& files);
  // The user's addresses and the choices of what concerns them, which outlive the
  // model's use of them. Without them (none attached, or nullptr) the address field
  // and the two check boxes are greyed. The model never takes the preferences'
  // listener (the day's owner has it): it reads them again when it opens and whenever
  // the calendars change, as an owner's address comes with a reading.
  void attachPreferences(CalendarPreferences* preferences);
  // Runs when the calendars changed from the event loop (a reading ended), after the
  // controls have followed, so that the shell draws them. A change inside one of the
  // model's own commands is drawn when the command returns, as any command's.
  void onChanged(std::function<void()> changed) { changed_ = std::move(changed); }

  Window& window() { return window_; }
  Label& summary() { return summary_; }
  CalendarRows& list() { return rows_; }
  // A button by its control name (calendars_dialog::kAddFile …).
  Button& button(QStringView name);
  std::vector<Button*> buttons();
  // "自分のアドレス": the user's addresses, separated by commas. What is typed stays as
  // typed until the user leaves the field (finishAddresses).
  EditField& addresses() { return addresses_; }
  // Under the field, shown while some of what was typed was not kept.
  Label& addressesRefused() { return refused_; }
  // A check box by its control name (calendars_dialog::kShowFree, kShowDeclined).
  Choice& choice(QStringView name);
  std::vector<Choice*> choices() { return {&showFree_, &showDeclined_}; }

  // The user selected a row (-1: none).
  void select(int row);
  // A click on a button, by control name; false for an unknown or greyed one.
  bool run(QStringView control);
  // The user left the address field, or pressed Enter in it: what it holds becomes the
  // user's addresses, each written as it is compared, and what is no address stays in
  // the field, told under it, and is not kept. Closing the dialog does the same.
  void finishAddresses();

  // Whether a control differs from what the view last drew, and the view's mark that
  // it has drawn them all.
  bool hasPending() const;
  void markPushed();
  // Asked to be opened while already open: the view brings the window to the front.
  bool wantsRaise() const { return wantsRaise_; }

 private:
  void open();
  // Takes what the address field holds, then hides the window.
  void close();
  void addFile();
  void addAddress();
  void remove();
  // Follows `source` and selects its row.
  void add(const QString& source);
  // The controls and the menu's first line from the list's calendars now.
  void refresh();
  void listChanged();
  // The address field and the check boxes from the preferences now; a field the user
  // is typing in is left as it is.
  void refreshPreferences();
  void choiceChanged(Choice& choice);

  ProgramModel& program_;
  CalendarList* list_ = nullptr;
  FileChooser* files_ = nullptr;
  CalendarPreferences* preferences_ = nullptr;
  std::function<void()> changed_;
  // The sources of the rows, as followed; the rows show them shortened.
  std::vector<QString> sources_;
  Window window_;
  bool wantsRaise_ = false;
  Label summary_;
  CalendarRows rows_;
  Button addFile_, addAddress_, remove_, readAll_, close_;
  EditField addresses_;
  Label refused_;
  Choice showFree_, showDeclined_;
  // Held while the model itself writes its controls, so that only the user's changes
  // count as the user's.
  bool writing_ = false;
  // The field holds what the user typed and has not finished.
  bool typed_ = false;
  int inCommand_ = 0;
  std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

}  // namespace vemra
