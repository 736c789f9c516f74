#include "app/view/tray_view.h"

#include "app/calendar_follower.h"
#include "app/program.h"
#include "app/tray_choice.h"
#include "app/view/application.h"
#include "platform/desktop/minutes_icon.h"
#include "platform/desktop/program_icon.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace vemra {

namespace {

bool isBefore(const Moment& a, const Moment& b) {
  return a.date < b.date || (a.date == b.date && a.time < b.time);
}

Moment later(const Moment& from, std::chrono::milliseconds by) {
  // Counted on the wall clock's face, as the times of the day are.
  const QDateTime at = QDateTime(from.date, from.time, Qt::UTC).addMSecs(by.count());
  return Moment{at.date(), at.time()};
}

}  // namespace

TrayView::TrayView(Application& app) : app_(app), queue_(std::make_unique<QObject>()) {
  app_.onEvent([this] { follow(); });
  app_.onTick([this] { ticked(); });
  handOverKey_ = app_.onHandOver([this] { handOver(); });
  // The item is the tray's: it is in the menu where the program has the tray. Greyed
  // until the desktop has been asked; its check mark comes from the model.
  app_.program().main().menuItem(TrayChoice::kItem).setVisible(true);
  if (QAction* item = app_.menuAction(TrayChoice::kItem)) {
    item->setCheckable(true);
    item->setEnabled(false);
  }
}

TrayView::~TrayView() {
  app_.onEvent({});
  app_.onTick({});
  app_.dropHandOver(handOverKey_);
}

void TrayView::start() {
  QAction* settingsMenu = app_.menuAction(QStringLiteral("MNUBB(0)"));
  if (settingsMenu && settingsMenu->menu())
    QObject::connect(settingsMenu->menu(), &QMenu::aboutToShow, queue_.get(),
                     [this] { askDesktop(); });
  if (app_.program().tray().isWanted()) askDesktop();
}

void TrayView::askDesktop() {
  if (asked_ && app_.program().tray().isAvailable()) return;
  lastAsked_ = app_.program().services().clock.now();
  const bool available = QSystemTrayIcon::isSystemTrayAvailable();
  if (asked_ && !available) return;
  asked_ = true;
  if (QAction* item = app_.menuAction(TrayChoice::kItem)) item->setEnabled(available);
  app_.program().tray().setAvailable(available);
  // An event, so that the menu's check mark is drawn and the icon follows.
  app_.tick();
}

void TrayView::recheck() {
  const TrayChoice& tray = app_.program().tray();
  if (!asked_ || tray.isAvailable() || !tray.isWanted()) return;
  const Moment now = app_.program().services().clock.now();
  if (lastAsked_ && !isBefore(now, *lastAsked_) && isBefore(now, later(*lastAsked_, kRecheck)))
    return;
  lastAsked_ = now;
  // Asked as an event of its own, after this tick: a tray found ticks the program.
  QTimer::singleShot(0, queue_.get(), [this] { askDesktop(); });
}

void TrayView::follow() {
  const bool wanted = app_.program().tray().isShown();
  if (!wanted && icon_) {
    due_.reset();
    icon_.reset();
    menu_.reset();
    slotRows_.clear();
    afterRows_ = nullptr;
    join_ = nullptr;
    shown_.reset();
    change_ = {};
    // The window is the only way left to the program.
    QApplication::setQuitOnLastWindowClosed(true);
    if (QWidget* window = app_.mainWindow(); window && window->isHidden()) window->show();
  }
  if (wanted && !icon_) build();
  if (!icon_) return;
  refresh();
  handOver();
}

void TrayView::build() {
  menu_ = std::make_unique<QMenu>();
  afterRows_ = menu_->addSeparator();
  // The main window's "次の会議に参加" from here too, greyed as it is.
  join_ = menu_->addAction(QStringLiteral("次の会議に参加"));
  join_->setEnabled(false);
  QObject::connect(join_, &QAction::triggered, menu_.get(),
                   [this] { app_.run(QStringLiteral("MNUKJ")); });
  menu_->addSeparator();
  QAction* window = menu_->addAction(QStringLiteral("ウィンドウを表示/隠す"));
  QObject::connect(window, &QAction::triggered, menu_.get(), [this] { toggleWindow(); });
  menu_->addSeparator();
  QAction* exit = menu_->addAction(QStringLiteral("終了"));
  QObject::connect(exit, &QAction::triggered, menu_.get(),
                   [this] { app_.run(QStringLiteral("MNUC(3)")); });

  icon_ = std::make_unique<QSystemTrayIcon>();
  icon_->setContextMenu(menu_.get());
  QObject::connect(icon_.get(), &QSystemTrayIcon::activated, icon_.get(),
                   [this](QSystemTrayIcon::ActivationReason reason) {
                     if (reason == QSystemTrayIcon::Trigger) toggleWindow();
                   });
  // A message box is the last window shown while the main window is hidden: closing
  // it must not end the program, which ends only by its own commands.
  QApplication::setQuitOnLastWindowClosed(false);
  refresh();
  handOver();
  icon_->show();
}

void TrayView::refresh() {
  if (!icon_) return;
  MainWindowModel& main = app_.program().main();
  const Moment now = app_.program().services().clock.now();
  const TrayState state = trayStateOf(main, now);
  // The calendars' state at a glance, as the calendar menu's first line tells it, once
  // a calendar is followed.
  const CalendarFollower* follower = app_.follower();
  const QString calendars =
      follower && !follower->sources().isEmpty() ? main.menuItem(u"MNUKS").caption() : QString();
  if (!shown_ || state.iconText != shown_->iconText)
    change_.icon = state.iconText.isEmpty() ? programIcon() : minutesIcon(state.iconText);
  if (!shown_ || state.toolTip != shown_->toolTip || calendars != calendarLine_)
    change_.toolTip = calendars.isEmpty() ? state.toolTip : state.toolTip + u'\n' + calendars;
  if (!shown_ || state.slotRows != shown_->slotRows) change_.rows = state.slotRows;
  if (const bool canJoin = main.menuItem(u"MNUKJ").isEnabled(); join_->isEnabled() != canJoin)
    change_.canJoin = canJoin;
  shown_ = state;
  calendarLine_ = calendars;
  due_ = later(now, untilTrayChange(main, now));
  lastRefresh_ = now;
}

void TrayView::ticked() {
  if (!icon_) recheck();
  if (!icon_ || !due_) return;
  const Moment now = app_.program().services().clock.now();
  if (!isBefore(now, *due_) || isBefore(now, lastRefresh_)) refresh();
}

void TrayView::handOver() {
  Change change = std::exchange(change_, Change{});
  if (!icon_) return;
  if (change.icon) icon_->setIcon(*change.icon);
  if (change.toolTip) icon_->setToolTip(*change.toolTip);
  if (change.canJoin) join_->setEnabled(*change.canJoin);
  if (change.rows) drawRows(*change.rows);
}

void TrayView::drawRows(const QStringList& rows) {
  if (static_cast<std::size_t>(rows.size()) == slotRows_.size()) {
    for (std::size_t k = 0; k < slotRows_.size(); ++k)
      slotRows_[k]->setText(rows[static_cast<qsizetype>(k)]);
    return;
  }
  for (QAction* row : slotRows_) delete row;
  slotRows_.clear();
  for (const QString& text : rows) {
    auto* row = new QAction(text, menu_.get());
    // Informative: the rows say what the day holds and do nothing.
    row->setEnabled(false);
    menu_->insertAction(afterRows_, row);
    slotRows_.push_back(row);
  }
}

void TrayView::toggleWindow() {
  QWidget* window = app_.mainWindow();
  if (!window) return;
  if (window->isVisible() && !window->isMinimized()) {
    window->hide();
    return;
  }
  window->show();
  window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
  window->raise();
  window->activateWindow();
}

}  // namespace vemra
