#include "main_window/view/main_menu_view.h"

#include "core/view/fonts.h"
#include "main_window/main_layout.h"
#include "main_window/main_window.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

namespace vemra {
namespace {

// The menus whose items carry check marks: those with an item checked at start-up
// (the date, time, background and text colour choices, the notices), and the display
// settings, whose own items (beside its submenus) are each turned on and off.
QSet<QString> checkMarkMenus() {
  QSet<QString> menus{QStringLiteral("MNUBB(0)")};
  for (const layout::MenuRow& row : layout::mainMenu())
    if (row.checked && row.parent) menus.insert(QString::fromUtf16(row.parent));
  return menus;
}

// The bar's captions are the program's own: when the bar's face has every character
// of them, it draws them alone, and the bar's height, which the window needs before
// it can be shown, is measured without a fallback face looked up for each script.
void drawInOneFace(QMenuBar& bar) {
  QString captions;
  for (const layout::MenuRow& row : layout::mainMenu())
    if (!row.parent) captions += QString::fromUtf16(row.caption);
  const QFont font = inOneFace(captions, bar.font());
  if (font.styleStrategy() != bar.font().styleStrategy()) bar.setFont(font);
}

}  // namespace

MainMenuView::MainMenuView(QMenuBar& bar, QWidget& window, MainWindowModel& model,
                           std::function<void(const QString&)> command) {
  drawInOneFace(bar);
  const QSet<QString> checkable = checkMarkMenus();
  QHash<QString, QMenu*> menus;
  for (const layout::MenuRow& row : layout::mainMenu()) {
    QMenu* parentMenu = row.parent ? menus.value(QString::fromUtf16(row.parent)) : nullptr;
    Q_ASSERT(!row.parent || parentMenu);
    if (!row.name) {
      if (parentMenu) parentMenu->addSeparator();
      continue;
    }
    const QString name = QString::fromUtf16(row.name);
    const QString caption = QString::fromUtf16(row.caption);
    QAction* action = nullptr;
    if (row.submenu) {
      QMenu* menu = parentMenu ? parentMenu->addMenu(caption) : bar.addMenu(caption);
      menu->setObjectName(name);
      menus.insert(name, menu);
      action = menu->menuAction();
    } else {
      action = new QAction(caption, &window);
      if (row.shortcut) action->setShortcut(QKeySequence(QString::fromLatin1(row.shortcut)));
      action->setCheckable(row.parent && checkable.contains(QString::fromUtf16(row.parent)));
      action->setEnabled(row.enabled);
      // The menu bar's own item (項目入力) acts when chosen, like any other item.
      if (parentMenu)
        parentMenu->addAction(action);
      else
        bar.addAction(action);
      QObject::connect(action, &QAction::triggered, &window, [command, name] {
        if (command) command(name);
      });
    }
    action->setObjectName(name);
    actions_.insert(name, action);
    entries_.push_back(Entry{&model.menuItem(name), action});
  }
}

void MainMenuView::push(bool all) {
  for (const Entry& e : entries_) {
    const unsigned pending = all ? ~0u : e.item->pending();
    // Qt hides an invisible action's shortcut too.
    if (pending & kVisible) e.action->setVisible(e.item->isVisible());
    if (pending & kCaption) e.action->setText(e.item->caption());
    if (pending & kEnabled) e.action->setEnabled(e.item->isEnabled());
    // Always: a click on a checkable action has toggled it behind the model's back.
    if (e.action->isCheckable() && e.action->isChecked() != e.item->isChecked())
      e.action->setChecked(e.item->isChecked());
  }
}

}  // namespace vemra
