#pragma once

#include "app/program.h"
#include "entry/entry_dialog.h"
#include "main_window/main_window.h"
#include "tests/support/test_services.h"

#include <gtest/gtest.h>

namespace vemra::test {

// A program on the fake clock, standing on a day whose month and day differ from
// every value the tests type, so that today's parts are told apart.
class EntryTest : public ::testing::Test {
 protected:
  EntryTest() { fakes.clock.set(QDate(2026, 4, 5), QTime(9, 0)); }

  // "項目入力(&C)", as the user chooses it.
  EntryDialogModel& open() {
    EXPECT_TRUE(program.run(u"MNUI(1)"));
    EntryDialogModel* dialog = program.dialog();
    EXPECT_NE(dialog, nullptr);
    return *dialog;
  }
  MainWindowModel& main() { return program.main(); }
  QString cell(QStringView name) { return main().label(name).caption(); }
  QString box(QStringView name) { return program.dialog()->textBox(name).text(); }
  void type(QStringView name, const QString& text) {
    program.dialog()->textBox(name).setText(text);
  }

  TestServices fakes;
  ProgramModel program{fakes.services()};
};

}  // namespace vemra::test
