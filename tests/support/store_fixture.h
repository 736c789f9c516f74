#pragma once

#include "app/program.h"
#include "core/record_codec.h"
#include "main_window/main_window.h"
#include "store/messages.h"
#include "store/schedule_store.h"
#include "tests/support/schedule_file.h"
#include "tests/support/test_services.h"

#include <gtest/gtest.h>

namespace vemra::test {

// A whole program without widgets over real files in a temporary directory, whose
// boxes the test scripts one by one.
class StoreTest : public ::testing::Test {
 protected:
  TestServices fakes;
  ProgramModel program{fakes.services()};

  ScheduleStore& store() { return program.store(); }
  MainWindowModel& window() { return program.main(); }
  ScriptedPrompter& prompter() { return fakes.prompter; }
  QString path(const QString& name) const { return fakes.path(name); }

  // The next box is the file name box; type `typed`, or Cancel.
  void expectName(std::optional<QString> typed) {
    prompter().expectInput(store::kFileNamePrompt, store::kFileNameTitle, std::move(typed));
  }
  void expectFileError(FileError condition, Answer answer = Answer::Ok) {
    prompter().expectMessage(*store::fileErrorMessage(condition), answer);
  }
  // Writes `records` as the file `name` and opens it with "ファイルの保存又は開く".
  void openFile(const QString& name, const std::vector<ScheduleRecord>& records,
                const QByteArray& tail = {}) {
    ASSERT_TRUE(writeScheduleFile(path(name), records, tail));
    expectName(name);
    ASSERT_TRUE(program.run(u"MNUA(0)"));
    ASSERT_NE(store().fileNumber(), 0);
  }
  // Puts a record into the window's cells, as the entry dialog's commit would.
  void showInWindow(const ScheduleRecord& record) {
    for (int pos = 0; pos < kCellCount; ++pos) window().cell(pos).setCaption(record.shownCell(pos));
  }
  // The window's cells as a record.
  ScheduleRecord windowRecord() {
    ScheduleRecord r;
    for (int pos = 0; pos < kCellCount; ++pos) r.setCell(pos, window().cell(pos).caption());
    return r;
  }
  const QString& caption() { return window().window().caption(); }
  void show(QStringView menuItem) { window().menuItem(menuItem).setVisible(true); }
};

}  // namespace vemra::test
