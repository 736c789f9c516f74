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
  // The dialog neither asks before replacing an existing file nor resolves symbolic
  // links: the caller asks, naming the file a link leads to, and follows links by
  // its own rule.
  virtual std::optional<QString> saveFile(const QString& title, const QString& suggested,
                                          const QString& filter) = 0;
};

}  // namespace vemra
