#include "app/view/application.h"

#include "app/view/main_window_view.h"
#include "app/view/window_view.h"
#include "platform/timer.h"

#include <QCoreApplication>
#include <QWidget>

namespace vemra {

using namespace std::chrono_literals;

// Timer1's interval.
constexpr auto kTickInterval = 10ms;

Application::Application(Services services, Timer& timer) : program_(services), timer_(timer) {
  mainView_ = std::make_unique<MainWindowView>(program_.main());
  mainView_->onCommand([this](const QString& control) { run(control); });
  // The close button ends the program without a question; an open entry dialog
  // closes with the main window.
  mainView_->onClose([this] {
    program_.closeMainWindow();
    afterEvent();
  });
  mainView_->onMinimised([this](bool minimised) {
    program_.main().window().setMinimised(minimised);
    afterEvent();
  });
  timer_.onTimeout([this] { tick(); });
}

Application::~Application() { timer_.stop(); }

QWidget* Application::mainWindow() { return mainView_->widget(); }

QAction* Application::menuAction(const QString& name) { return mainView_->action(name); }

void Application::start() {
  afterEvent();
  if (!program_.hasEnded()) timer_.start(kTickInterval, Timer::Precision::Precise);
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

void Application::openWindow(std::unique_ptr<WindowView> view) {
  windows_.push_back(std::move(view));
  afterEvent();
}

void Application::afterEvent() {
  mainView_->push();
  for (const auto& window : windows_) window->push();
  if (program_.hasEnded()) {
    // The views stay until the shell goes: this may run inside one of their
    // handlers.
    for (const auto& window : windows_) window->widget()->hide();
    timer_.stop();
    QCoreApplication::quit();
  }
}

}  // namespace vemra
