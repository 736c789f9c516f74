#pragma once

#include "platform/file_chooser.h"

#include <functional>

class QWidget;

namespace vemra {

// The file dialogs of Qt, modal over the window that `parent` gives when asked.
class FileDialogChooser final : public FileChooser {
 public:
  explicit FileDialogChooser(std::function<QWidget*()> parent);
  std::optional<QString> openFile(const QString& title, const QString& filter) override;
  std::optional<QString> saveFile(const QString& title, const QString& suggested,
                                  const QString& filter) override;

 private:
  std::function<QWidget*()> parent_;
};

}  // namespace vemra
