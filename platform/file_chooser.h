#pragma once

#include <QString>

#include <optional>

namespace vemra {

// The standard file dialogs, behind an interface so that a test answers them.
class FileChooser {
 public:
  virtual ~FileChooser() = default;
  // A file to open, among those `filter` lets through ("iCalendar (*.ics)"); nothing
  // when the person cancels.
  virtual std::optional<QString> openFile(const QString& title, const QString& filter) = 0;
  // A file to write, starting from `suggested` (a name or a path); nothing on cancel.
  // The dialog asks before replacing an existing file.
  virtual std::optional<QString> saveFile(const QString& title, const QString& suggested,
                                          const QString& filter) = 0;
};

}  // namespace vemra
