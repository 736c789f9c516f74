#pragma once

#include "app/view/application.h"
#include "main_window/main_window.h"
#include "main_window/view/main_window_view.h"
#include "tests/support/fake_timer.h"
#include "tests/support/printers.h"
#include "tests/support/test_services.h"
#include "tests/support/widget_lookup.h"

#include <QStringList>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace vemra::test {

// The whole program over fakes, started: its main window shown (offscreen) and
// painted, the rest of it built, the first tick not yet fired.
class AppFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    app.start([this] { shown = true; });
    ASSERT_TRUE(QTest::qWaitFor([this] { return shown; })) << "the window was not painted";
  }

  MainWindowModel& model() { return app.program().main(); }
  QWidget* window() { return app.mainWindow(); }
  QWidget* client() { return window()->findChild<QWidget*>(QStringLiteral("client")); }
  template <typename T = QWidget>
  T* widget(const QString& name) {
    return findWidget<T>(window(), name);
  }
  // An event that runs no command: a tick, then the views draw.
  void event() { app.run(u"-"); }

  TestServices fakes;
  FakeTimer timer;
  Application app{fakes.services(), timer};
  bool shown = false;
};

// The main window's view alone over its model, without the program: what the test
// writes into the model stays there until the view pushes it. Commands are recorded,
// each followed by a push as the shell does.
class ViewFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    view.onCommand([this](const QString& name) {
      ran << name;
      view.push();
    });
    view.push();
  }

  QWidget* window() { return view.widget(); }
  QWidget* client() { return view.client(); }
  template <typename T = QWidget>
  T* widget(const QString& name) {
    return findWidget<T>(window(), name);
  }

  MainWindowModel model;
  MainWindowView view{model};
  QStringList ran;
};

}  // namespace vemra::test
