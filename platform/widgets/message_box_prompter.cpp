#include "platform/widgets/message_box_prompter.h"

#include <QInputDialog>
#include <QMessageBox>

namespace vemra {

MessageBoxPrompter::MessageBoxPrompter(std::function<QWidget*()> parent)
    : parent_(std::move(parent)) {}

Answer MessageBoxPrompter::message(const MessageBox& box) {
  QMessageBox dialog(parent_ ? parent_() : nullptr);
  dialog.setText(box.text);
  dialog.setWindowTitle(box.title);
  switch (box.icon) {
    case Icon::None:
      dialog.setIcon(QMessageBox::NoIcon);
      break;
    case Icon::Information:
      dialog.setIcon(QMessageBox::Information);
      break;
    case Icon::Exclamation:
      dialog.setIcon(QMessageBox::Warning);
      break;
  }
  switch (box.buttons) {
    case Buttons::Ok:
      dialog.setStandardButtons(QMessageBox::Ok);
      dialog.setEscapeButton(QMessageBox::Ok);
      break;
    case Buttons::OkCancel:
      dialog.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      dialog.setDefaultButton(QMessageBox::Ok);
      dialog.setEscapeButton(QMessageBox::Cancel);
      break;
    case Buttons::RetryCancel:
      dialog.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel);
      dialog.setDefaultButton(QMessageBox::Retry);
      dialog.setEscapeButton(QMessageBox::Cancel);
      break;
    case Buttons::YesNo:
      // A question whose Yes cannot be undone (a file replaced): Enter says No.
      dialog.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      dialog.setDefaultButton(QMessageBox::No);
      dialog.setEscapeButton(QMessageBox::No);
      break;
  }
  const int result = dialog.exec();
  switch (result) {
    case QMessageBox::Ok:
      return Answer::Ok;
    case QMessageBox::Cancel:
      return Answer::Cancel;
    case QMessageBox::Retry:
      return Answer::Retry;
    case QMessageBox::Yes:
      return Answer::Yes;
    case QMessageBox::No:
      return Answer::No;
    default:
      return Answer::Closed;
  }
}

std::optional<QString> MessageBoxPrompter::input(const QString& prompt, const QString& title) {
  QInputDialog dialog(parent_ ? parent_() : nullptr);
  dialog.setInputMode(QInputDialog::TextInput);
  dialog.setLabelText(prompt);
  dialog.setWindowTitle(title);
  dialog.setTextValue(QString());
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // Text accepted while empty comes back as an empty string, distinct from the nullopt of a
  // cancel.
  return dialog.textValue();
}

}  // namespace vemra
