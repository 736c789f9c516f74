#pragma once

#include "platform/prompter.h"

#include <functional>

class QWidget;

namespace vemra {

// The modal boxes as QMessageBox and QInputDialog, centred over a parent window.
class MessageBoxPrompter final : public Prompter {
 public:
  // The parent is looked up on each box, since the main window may come and go.
  explicit MessageBoxPrompter(std::function<QWidget*()> parent = {});
  Answer message(const MessageBox& box) override;
  std::optional<QString> input(const QString& prompt, const QString& title) override;

 private:
  std::function<QWidget*()> parent_;
};

}  // namespace vemra
