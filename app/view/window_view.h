#pragma once

class QWidget;

namespace vemra {

// A window of the program beside the main window, drawn over a model of its own
// (the entry dialog's view). The shell pushes it after every event, as it pushes the
// main window, and hides it when the program ends.
class WindowView {
 public:
  virtual ~WindowView() = default;
  virtual QWidget* widget() = 0;
  // Draws what changed in its model since the last push.
  virtual void push() = 0;
};

}  // namespace vemra
