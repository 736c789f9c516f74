#pragma once

#include "app/tray_state.h"

#include <QIcon>
#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>

#include <memory>
#include <optional>
#include <vector>

class QAction;
class QMenu;
class QSystemTrayIcon;

namespace vemra {

class Application;

// The tray icon, while "トレイに表示(&T)" is checked: the minutes to the next time as
// its picture, the next time and its countdown as its tool tip, and a menu of today's
// slots, "ウィンドウを表示/隠す" and "終了" (the exit question of the program's own
// "終了"). A click shows or hides the main window.
//
// It changes only when what it shows does: after each event of the program, and once
// the moment of the next change worked out from the clock has come (once a minute at
// most, and at each time). That moment is looked for at the clock's ticks, which wake
// the program every second anyway; a timer of its own would wake it once more a minute.
// A tick before it only compares two moments.
//
// What changes is worked out first (the icon, the tool tip's text, the menu's rows) and
// handed to the icon afterwards, all at once: at a tick in the application's hand-over,
// right after the day's status, so that Qt's bus thread, which sends the icon's signals
// (NewIcon, NewToolTip, the menu's), wakes once for them and the status together.
class TrayView {
 public:
  explicit TrayView(Application& app);
  ~TrayView();
  TrayView(const TrayView&) = delete;
  TrayView& operator=(const TrayView&) = delete;

  // Once the main window is shown. Asking whether the desktop has a tray can wait on
  // the session bus, so it is asked only where it matters: at once where the icon was
  // chosen, otherwise when "表示設定(&S)" is first opened. While it has none, it is
  // asked again at each opening of that menu, and while the icon is chosen, at the
  // clock's ticks every kRecheck: a panel started after the program (at login) brings
  // its tray later. Once there, a tray is Qt's to follow.
  void start();
  static constexpr std::chrono::seconds kRecheck{10};

  // The icon while it is shown, else nullptr.
  QSystemTrayIcon* icon() const { return icon_.get(); }
  // The state last drawn (worked out, and handed to the icon by the end of the tick).
  const std::optional<TrayState>& shown() const { return shown_; }
  // The moment of the next change, while the icon is shown.
  const std::optional<Moment>& due() const { return due_; }

 private:
  void askDesktop();
  // At a tick: asks again while the icon is chosen and the desktop had no tray.
  void recheck();
  // Shows or drops the icon as the choice says, then draws what changed.
  void follow();
  // Works out what the icon is to show now, for handOver().
  void refresh();
  // At every tick: a refresh once the change is due, or when the clock has gone back.
  void ticked();
  void build();
  // Hands the changes prepared to the icon and its menu, back to back.
  void handOver();
  // The slots' rows: only a row whose text changed is touched; rows are added or
  // dropped only when their number changes.
  void drawRows(const QStringList& rows);
  void toggleWindow();

  Application& app_;
  bool asked_ = false;
  std::optional<Moment> lastAsked_;
  // The context of the event queued from a tick, dropped with the view.
  std::unique_ptr<QObject> queue_;
  std::unique_ptr<QMenu> menu_;
  std::unique_ptr<QSystemTrayIcon> icon_;
  std::vector<QAction*> slotRows_;
  QAction* afterRows_ = nullptr;  // the separator after the slots' rows
  QString calendarLine_;
  QAction* join_ = nullptr;  // "次の会議に参加", greyed as the main window's item is
  std::optional<TrayState> shown_;
  // What handOver() is to change.
  struct Change {
    std::optional<QIcon> icon;
    std::optional<QString> toolTip;
    std::optional<QStringList> rows;
    std::optional<bool> canJoin;
  };
  Change change_;
  int handOverKey_ = 0;
  std::optional<Moment> due_;
  Moment lastRefresh_;
};

}  // namespace vemra
