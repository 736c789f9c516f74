#pragma once

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace vemra {

class CalendarsDialogModel;

// The calendars dialog's widgets over its model: a modeless window over the main
// window, built once (each widget named as its control and named and described for
// assistive software), then given only what changed at each push. A selected row, a
// button's click and the close box (or Escape) go to the owner, which tells the model
// and draws.
class CalendarsDialogView {
 public:
  // `parent`: the main window, which the dialog stays in front of.
  CalendarsDialogView(CalendarsDialogModel& model, QWidget* parent);
  ~CalendarsDialogView();
  CalendarsDialogView(const CalendarsDialogView&) = delete;
  CalendarsDialogView& operator=(const CalendarsDialogView&) = delete;

  QWidget* widget();
  // A button clicked, by control name; the close box and Escape come as the close
  // button's.
  void onCommand(std::function<void(const QString&)> handler);
  // The user selected a row, or none (-1).
  void onSelect(std::function<void(int)> handler);
  // Draws what differs from the last push; the first push draws everything.
  void push();

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace vemra
