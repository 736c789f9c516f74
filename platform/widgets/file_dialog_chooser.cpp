#include "platform/widgets/file_dialog_chooser.h"

#include <QFileDialog>

namespace vemra {

FileDialogChooser::FileDialogChooser(std::function<QWidget*()> parent)
    : parent_(std::move(parent)) {}

std::optional<QString> FileDialogChooser::openFile(const QString& title, const QString& filter) {
  const QString path =
      QFileDialog::getOpenFileName(parent_ ? parent_() : nullptr, title, QString(), filter);
  // Qt gives an empty string on cancel, so a caller gets nullopt and never an empty path.
  if (path.isEmpty()) return std::nullopt;
  return path;
}

std::optional<QString> FileDialogChooser::saveFile(const QString& title, const QString& suggested,
                                                   const QString& filter) {
  // The path comes back as the person named it, and the program asks once, naming
  // the real file, instead of the dialog asking about a link's own name.
  const QString path = QFileDialog::getSaveFileName(
      parent_ ? parent_() : nullptr, title, suggested, filter, nullptr,
      QFileDialog::DontConfirmOverwrite | QFileDialog::DontResolveSymlinks);
  if (path.isEmpty()) return std::nullopt;
  return path;
}

}  // namespace vemra
