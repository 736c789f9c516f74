#include "app/view/application.h"

#include "app/view/main_window_view.h"
#include "entry/entry_dialog.h"
#include "entry/view/entry_dialog_view.h"
#include "platform/timer.h"

#include <QCoreApplication>

namespace vemra {

using namespace std::chrono_literals;

// Timer1's interval.
constexpr auto kTickInterval = 10ms;

Application::Application(Services services, Timer& timer)
    : program_(services), timer_(timer) {
  mainView_ = std::make_unique<MainWindowView>(program_.main());
  mainView_->onCommand([this](const QString& control) { run(control); });
  mainView_->onClose([this] {
    program_.closeMainWindow();
    afterEvent();
  });
  timer_.onTimeout([this] { tick(); });
}

Application::~Application() { timer_.stop(); }

QWidget* Application::mainWindow() { return mainView_->widget(); }

QWidget* Application::entryDialog() { return dialogView_ ? dialogView_->widget() : nullptr; }

void Application::start() {
  mainView_->push();
  timer_.start(kTickInterval, Timer::Precision::Precise);
}

void Application::run(QStringView control) {
  program_.run(control);
  afterEvent();
}

void Application::tick() {
  program_.tick();
  afterEvent();
  if (!program_.hasEnded()) timer_.start(kTickInterval, Timer::Precision::Precise);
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

void Application::afterEvent() {
  mainView_->push();
  followDialog();
  if (program_.hasEnded()) {
    timer_.stop();
    QCoreApplication::quit();
  }
}

}  // namespace vemra
