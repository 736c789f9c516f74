#pragma once

#include "platform/prompter.h"

// The schedule file named on the command line. The program opens it as if the user
// had chosen "ファイルの保存又は開く" and typed the name: this prompter stands before
// the real one and types the name into the first file name box, once; every other
// box, and that box again after a refusal or a Cancel, goes to the user.
namespace vemra {

class FirstNamePrompter final : public Prompter {
 public:
  FirstNamePrompter(Prompter& inner, QString name);

  Answer message(const MessageBox& box) override;
  std::optional<QString> input(const QString& prompt, const QString& title) override;

  // Whether the name is still waiting for its box.
  bool pending() const { return !name_.isEmpty(); }

 private:
  Prompter& inner_;
  QString name_;
};

}  // namespace vemra
