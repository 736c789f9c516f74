#pragma once

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace vemra {

class EntryDialogModel;

// The entry dialog's widgets over its model: a fixed-size tool window, modeless and
// not in the task bar, built once from the dialog's layout table (each widget named
// as its control). After every event it is given what changed since the last push.
//
// What the user types goes through the model's setText, so the field rules run; a
// rule's rewrite comes back into the box with the cursor at its end, while text the
// rule keeps is left alone, cursor and all. Check boxes and the slot-count options
// go to the model the same way. These touch the dialog alone, so the view draws them
// itself; clicks that act (buttons, clear labels, 年/月/日, the menu item) and the
// close box go to the owner, which may discard the dialog.
class EntryDialogView {
 public:
  // `parent`: the main window, which the tool window stays in front of.
  EntryDialogView(EntryDialogModel& model, QWidget* parent);
  // Hides the window and deletes its widgets once control is back in the event loop,
  // since the view may be dropped from inside one of its own handlers.
  ~EntryDialogView();
  EntryDialogView(const EntryDialogView&) = delete;
  EntryDialogView& operator=(const EntryDialogView&) = delete;

  EntryDialogModel& model();
  QWidget* widget();

  // A click that runs a model command, by control name ("C1", "Label3", "mnua(1)").
  void onCommand(std::function<void(const QString&)> handler);
  // The title bar's close box.
  void onClose(std::function<void()> handler);
  // Draws what differs from the last push.
  void push();

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace vemra
