#include "app/program.h"

#include "app/display_setting_commands.h"
#include "app/keep_above_command.h"
#include "app/meeting_join.h"
#include "app/notice_commands.h"
#include "app/store_commands.h"
#include "clock/tick.h"
#include "entry/entry_dialog.h"
#include "platform/prompter.h"
#include "slots/slot_responses.h"
#include "store/schedule_store.h"

namespace vemra {

ProgramModel::ProgramModel(Services services)
    : notices_(services.beeper, services.notifier, services.clock, main_, services.settings,
               services.links),
      services_{services.clock,     services.prompter,   notices_,       services.notifier,
                services.files,     services.settings,   services.links, services.calendars,
                services.dayParser, services.fileChooser},
      tray_(main_.menuItem(TrayChoice::kItem), services.settings),
      // The tick beeps through the notices, so that a time reached is also told.
      clockTick_(std::make_unique<ClockTick>(main_, services_.clock, services_.beeper)) {
  addCommand(QStringLiteral("MNUC(3)"), [this] { askToExit(); });
  attachSlotResponses(main_);
  addDisplaySettingCommands(*this);
  addNoticeCommands(*this, notices_);
  addKeepAboveCommand(*this);
  addCommand(TrayChoice::kItem, [this] { tray_.toggle(); });
  addMeetingJoin(*this);
  // The store asks the exit question of "終了" before "名前を付けて保存" ends the program.
  const auto askedToExit = [this] {
    askToExit();
    return ended_;
  };
  store_ = std::make_unique<ScheduleStore>(
      main_, services_.files, services_.prompter,
      ScheduleStore::Program{askedToExit, [this] { closeMainWindow(); }});
  registerStoreCommands(*this, *store_);
  addCommand(QStringLiteral("MNUI(1)"), [this] { openDialog(); });
}

ProgramModel::~ProgramModel() = default;

void ProgramModel::tick() {
  // One reading of the clock for the tick and its alerts: the alerts see what the tick
  // saw, the flags it starts from and the moment it worked from.
  const Moment now = services_.clock.now();
  for (const auto& observer : beforeTick_) observer(now);
  notices_.beforeTick(now);
  clockTick_->run(now);
  notices_.afterTick(now);
  dayAfterTick_.reset();
  lastTick_ = now.time;
  for (const auto& observer : tickObservers_) observer(now);
}

const DayState& ProgramModel::dayAfterTick() {
  if (!dayAfterTick_)
    dayAfterTick_ = dayReader_.read(main_, lastTick_.isValid() ? lastTick_ : QTime(0, 0));
  return *dayAfterTick_;
}

void ProgramModel::setSlotDetails(SlotDetailsOf details) {
  slotDetails_ = std::move(details);
  if (!slotDetails_) {
    notices_.setMeetingLinks({});
    return;
  }
  notices_.setMeetingLinks([this](int slot) {
    const std::optional<SlotDetails> shown = slotDetails(slot);
    return shown ? shown->meetingLink : QUrl();
  });
}

std::optional<SlotDetails> ProgramModel::slotDetails(int slot) const {
  if (!slotDetails_ || slot < 1 || slot > kSlotCount) return std::nullopt;
  return slotDetails_(slot);
}

void ProgramModel::beforeEachTick(std::function<void(const Moment&)> observer) {
  beforeTick_.push_back(std::move(observer));
}

void ProgramModel::afterEachTick(std::function<void(const Moment&)> observer) {
  tickObservers_.push_back(std::move(observer));
}

bool ProgramModel::leftWorkForNextTick() const { return clockTick_->leftWorkForNextTick(); }

bool ProgramModel::run(QStringView control) {
  const QString name = control.toString();
  if (main_.hasMenuItem(name) && !main_.menuItem(name).isVisible()) return false;
  return commands_.run(name);
}

void ProgramModel::addCommand(const QString& control, std::function<void()> command) {
  commands_.add(control, std::move(command));
}

void ProgramModel::askToExit() {
  const Answer answer =
      services_.prompter.message({QStringLiteral("Vemraを終了しますか？"), QStringLiteral("Vemra"),
                                  Buttons::OkCancel, Icon::Information});
  if (answer != Answer::Ok) return;
  closeMainWindow();
}

void ProgramModel::openDialog() {
  if (!dialog_) {
    dialog_ = std::make_unique<EntryDialogModel>(main_, services_.clock);
    for (const auto& extend : dialogExtensions_) extend(*dialog_);
  }
  dialog_->open();
}

bool ProgramModel::runDialog(QStringView control) {
  if (!dialog_) return false;
  const bool ran = dialog_->run(control);
  if (dialog_->isClosed()) dialog_.reset();
  return ran;
}

void ProgramModel::closeDialog() {
  if (!dialog_) return;
  dialog_->closeBox();
  dialog_.reset();
}

void ProgramModel::onDialogCreated(std::function<void(EntryDialogModel&)> extend) {
  dialogExtensions_.push_back(std::move(extend));
}

void ProgramModel::closeMainWindow() {
  // What was typed in an open dialog is discarded with it.
  dialog_.reset();
  main_.window().setVisible(false);
  ended_ = true;
}

}  // namespace vemra
