#pragma once

#include "app/view/application.h"
#include "app/view/window_view.h"
#include "tests/app/view/printers.h"
#include "tests/support/fake_timer.h"
#include "tests/support/test_services.h"
#include "tests/support/widget_lookup.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace vemra::test {

// The whole program over fakes, started: its main window shown (offscreen).
class AppFixture : public ::testing::Test {
 protected:
  void SetUp() override { app.start(); }

  MainWindowModel& model() { return app.program().main(); }
  QWidget* window() { return app.mainWindow(); }
  QWidget* client() { return window()->findChild<QWidget*>(QStringLiteral("client")); }
  template <typename T = QWidget>
  T* widget(const QString& name) {
    return findWidget<T>(window(), name);
  }
  // An event that runs nothing, so that the shell draws what the test changed in
  // the model.
  void push() { app.run(u"-"); }

  TestServices fakes;
  FakeTimer timer;
  Application app{fakes.services(), timer};
};

// A stand-in for the entry dialog's view: a top-level window opened beside the main
// window the way the dialog's view is, counting its pushes.
class StandInWindow final : public WindowView {
 public:
  StandInWindow() {
    window_.setObjectName(QStringLiteral("Form2"));
    window_.show();
  }
  QWidget* widget() override { return &window_; }
  void push() override { ++pushes; }

  int pushes = 0;

 private:
  QWidget window_;
};

}  // namespace vemra::test
