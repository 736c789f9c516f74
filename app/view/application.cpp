#include "app/view/application.h"

#include "app/view/main_window_view.h"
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

void Application::afterEvent() {
  mainView_->push();
  if (program_.hasEnded()) {
    timer_.stop();
    QCoreApplication::quit();
  }
}

}  // namespace vemra
