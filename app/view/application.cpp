#include "app/view/application.h"

#include "app/calendar_commands.h"
#include "app/calendar_follower.h"
#include "app/calendar_preferences.h"
#include "app/calendars_dialog.h"
#include "app/view/calendars_dialog_view.h"
#include "entry/entry_dialog.h"
#include "entry/view/entry_dialog_view.h"
#include "main_window/view/main_window_view.h"
#include "platform/timer.h"

#include <QCoreApplication>
#include <QTimer>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace vemra {
namespace {

void releaseFreedMemory() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

}  // namespace

Application::Application(Services services, Timer& timer)
    : program_(services), scheduler_(timer, services.clock, [this] { return tickAndPush(); }) {
  mainView_ =
      std::make_unique<MainWindowView>(program_.main(), MainWindowView::Build::OnScreenFirst);
  mainView_->onCommand([this](const QString& control) { run(control); });
  calendars_ = std::make_unique<CalendarsDialogModel>(program_);
  // A reading that ended changed the calendars' states: drawn at once.
  calendars_->onChanged([this] { afterEvent(); });
  // The close button ends the program without a question; an open entry dialog
  // closes with the main window.
  mainView_->onClose([this] {
    program_.closeMainWindow();
    afterEvent();
  });
  // The user minimised or restored the window: the model learns it, then a tick
  // draws (while minimised, the tick writes the date and time into the caption).
  mainView_->onMinimised([this](bool minimised) {
    program_.main().window().setMinimised(minimised);
    afterEvent();
  });
  if (services.calendars && services.dayParser && services.fileChooser) {
    follower_ = std::make_unique<CalendarFollower>(program_, *services.calendars,
                                                   *services.dayParser, [this] { tick(); });
    calendarCommands_ =
        std::make_unique<CalendarCommands>(program_, *services.calendars, *services.fileChooser,
                                           *services.dayParser, [this] { tick(); });
    // The calendar menu and its dialog show and change the calendars followed, and
    // whose events concern the user.
    calendars_->attach(*follower_, *services.fileChooser);
    preferences_ = std::make_unique<CalendarPreferences>(services.settings);
    follower_->usePreferences(*preferences_);
    calendars_->attachPreferences(preferences_.get());
  }
}

Application::~Application() { scheduler_.stop(); }

QWidget* Application::mainWindow() { return mainView_->widget(); }

QWidget* Application::entryDialog() { return dialogView_ ? dialogView_->widget() : nullptr; }

QAction* Application::menuAction(const QString& name) { return mainView_->action(name); }

QWidget* Application::calendarsDialog() {
  return calendarsView_ ? calendarsView_->widget() : nullptr;
}

void Application::followCalendars(CalendarList& calendars, FileChooser& files) {
  calendars_->attach(calendars, files);
  afterEvent();
}

void Application::followPreferences(CalendarPreferences* preferences) {
  calendars_->attachPreferences(preferences);
  afterEvent();
}

void Application::start(std::function<void()> whenShown) {
  mainView_->push();
  scheduler_.start();
  mainView_->afterFirstPaint([this, whenShown = std::move(whenShown)] {
    mainView_->completeBuild();
    if (whenShown) whenShown();
    // Start-up leaves freed memory amid the heap (fitting captions renders glyphs into
    // images, fontconfig's and the styles' work, the icon's decoding), which the C
    // library keeps unless asked; once the window stands, it goes back to the system.
    // After what whenShown queued.
    QTimer::singleShot(0, [] { releaseFreedMemory(); });
  });
}

void Application::run(QStringView control) {
  program_.run(control);
  afterEvent();
}

void Application::tick() { afterEvent(); }

int Application::onHandOver(std::function<void()> sender) {
  handOvers_.emplace_back(++lastHandOverKey_, std::move(sender));
  return lastHandOverKey_;
}

void Application::dropHandOver(int key) {
  std::erase_if(handOvers_, [key](const auto& entry) { return entry.first == key; });
}

void Application::followDialog() {
  EntryDialogModel* dialog = program_.dialog();
  if (dialogView_ && &dialogView_->model() != dialog) dialogView_.reset();
  if (dialog && !dialogView_) {
    dialogView_ = std::make_unique<EntryDialogView>(*dialog, mainView_->widget());
    dialogView_->onCommand([this](const QString& control) {
      program_.runDialog(control);
      afterEvent();
    });
    dialogView_->onClose([this] {
      program_.closeDialog();
      afterEvent();
    });
  }
  if (dialogView_) dialogView_->push();
}

void Application::followCalendarsDialog() {
  if (!calendarsView_ && calendars_->window().isVisible()) {
    calendarsView_ = std::make_unique<CalendarsDialogView>(*calendars_, mainView_->widget());
    calendarsView_->onCommand([this](const QString& control) {
      calendars_->run(control);
      afterEvent();
    });
    calendarsView_->onSelect([this](int row) {
      calendars_->select(row);
      afterEvent();
    });
    calendarsView_->onAddressesTyped([this](const QString& text) {
      calendars_->addresses().setText(text);
      afterEvent();
    });
    calendarsView_->onAddressesFinished([this] {
      calendars_->finishAddresses();
      afterEvent();
    });
    calendarsView_->onChoice([this](const QString& name, bool on) {
      calendars_->choice(name).setOn(on);
      afterEvent();
    });
  }
  if (calendarsView_) calendarsView_->push();
}

bool Application::tickAndPush() {
  program_.tick();
  const bool leftWork = program_.leftWorkForNextTick();
  mainView_->push();
  followDialog();
  followCalendarsDialog();
  if (program_.hasEnded()) {
    scheduler_.stop();
    QCoreApplication::quit();
  } else {
    if (tickListener_) tickListener_();
    for (const auto& [key, sender] : handOvers_) sender();
  }
  return leftWork;
}

// Every event is followed by a tick at once (a timer firing early), which draws.
void Application::afterEvent() {
  if (program_.hasEnded()) {
    mainView_->push();
    followDialog();
    scheduler_.stop();
    QCoreApplication::quit();
    return;
  }
  scheduler_.tickNow();
  if (eventListener_ && !program_.hasEnded()) eventListener_();
}

}  // namespace vemra
