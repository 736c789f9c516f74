#pragma once

#include "platform/file_chooser.h"

#include <gtest/gtest.h>

#include <deque>

namespace vemra::test {

// A file chooser that answers from a script, in order, and fails the test on a
// dialog it did not expect or one of the other kind.
class ScriptedFileChooser final : public FileChooser {
 public:
  enum class Kind { Open, Save };
  struct Shown {
    Kind kind;
    QString title, suggested, filter;
  };

  ~ScriptedFileChooser() override { EXPECT_TRUE(script_.empty()) << "file dialogs not shown"; }

  ScriptedFileChooser& expect(Kind kind, std::optional<QString> chosen) {
    script_.push_back({kind, std::move(chosen)});
    return *this;
  }
  std::optional<QString> openFile(const QString& title, const QString& filter) override {
    return answer({Kind::Open, title, QString(), filter});
  }
  std::optional<QString> saveFile(const QString& title, const QString& suggested,
                                  const QString& filter) override {
    return answer({Kind::Save, title, suggested, filter});
  }

  std::vector<Shown> shown;

 private:
  struct Step {
    Kind kind;
    std::optional<QString> chosen;
  };
  std::optional<QString> answer(Shown dialog) {
    shown.push_back(dialog);
    if (script_.empty()) {
      ADD_FAILURE() << "unexpected file dialog " << dialog.title.toStdString();
      return std::nullopt;
    }
    Step step = script_.front();
    script_.pop_front();
    EXPECT_EQ(step.kind, dialog.kind) << dialog.title.toStdString();
    return step.chosen;
  }
  std::deque<Step> script_;
};

}  // namespace vemra::test
