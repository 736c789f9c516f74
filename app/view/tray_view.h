#pragma once

#include "app/tray_state.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QAction;
class QMenu;
class QSystemTrayIcon;

namespace vemra {

class Application;
class Timer;

// The tray icon, while "トレイに表示(&T)" is checked: the minutes to the next time as
// its picture, the next time and its countdown as its tool tip, and a menu of today's
// slots, "ウィンドウを表示/隠す" and "終了" (the exit question of the program's own
// "終了"). A click shows or hides the main window.
//
// It changes only when what it shows does: after each event of the program, and at
// the moment `timer` is armed for, the next change of the state worked out from the
// clock (once a minute at most, and at each time), never at the clock's every tick.
class TrayView {
 public:
  TrayView(Application& app, Timer& timer);
  ~TrayView();
  TrayView(const TrayView&) = delete;
  TrayView& operator=(const TrayView&) = delete;

  // Once the main window is shown. Asking whether the desktop has a tray can wait on
  // the session bus, so it is asked only where it matters: at once where the icon was
  // chosen, otherwise when "表示設定(&S)" is first opened.
  void start();

  // The icon while it is shown, else nullptr.
  QSystemTrayIcon* icon() const { return icon_.get(); }
  // The state last drawn.
  const std::optional<TrayState>& shown() const { return shown_; }

 private:
  void askDesktop();
  // Shows or drops the icon as the choice says, then draws what changed.
  void follow();
  void refresh();
  void build();
  void draw(const TrayState& state);
  void toggleWindow();

  Application& app_;
  Timer& timer_;
  bool asked_ = false;
  std::unique_ptr<QMenu> menu_;
  std::unique_ptr<QSystemTrayIcon> icon_;
  std::vector<QAction*> slotRows_;
  QAction* afterRows_ = nullptr;  // the separator after the slots' rows
  std::optional<TrayState> shown_;
};

}  // namespace vemra
