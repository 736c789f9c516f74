#include "app/view/calendars_dialog_view.h"

#include "app/calendars_dialog.h"
#include "calendar/calendar_texts.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vemra {
namespace {

namespace names = calendars_dialog;

// What a screen reader calls a button: its caption without the access key's mark
// and the dots of a button that opens a box ("ファイルを追加(&F)…" → "ファイルを追加").
QString spokenCaption(QString caption) {
  static const QRegularExpression accessKey(QStringLiteral("\\(&.\\)"));
  caption.remove(accessKey);
  caption.remove(u'…');
  return caption.trimmed();
}

class DialogWindow : public QWidget {
 public:
  using QWidget::QWidget;
  std::function<void()> closed;

 protected:
  // The close box and Escape close through the model, as the close button does.
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    if (closed) closed();
  }
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
      if (closed) closed();
      return;
    }
    QWidget::keyPressEvent(event);
  }
};

struct ButtonRow {
  const char16_t* name;
  QString caption;
  QString description;
};

}  // namespace

class CalendarsDialogView::Impl {
 public:
  Impl(CalendarsDialogModel& m, QWidget* parent) : model(m) {
    window = new DialogWindow(parent);
    window->setObjectName(model.window().name());
    // A window of its own over the main window, modeless: the clock goes on and stays
    // usable while the calendars are set up.
    window->setWindowFlags(Qt::Dialog);
    window->setAccessibleName(calendar_text::settingsTitle());
    window->setAccessibleDescription(calendar_text::settingsDescription());
    window->closed = [this] { command(QString::fromUtf16(names::kClose)); };

    summary = new QLabel(window);
    summary->setObjectName(model.summary().name());
    summary->setTextFormat(Qt::PlainText);
    summary->setAccessibleDescription(calendar_text::summaryDescription());

    list = new QTreeWidget(window);
    list->setObjectName(model.list().name());
    list->setAccessibleName(calendar_text::listName());
    list->setAccessibleDescription(calendar_text::listDescription());
    list->setColumnCount(2);
    list->setHeaderLabels({calendar_text::sourceHeader(), calendar_text::stateHeader()});
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setUniformRowHeights(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->header()->setStretchLastSection(true);
    list->setColumnWidth(0, 160);
    list->setMinimumSize(560, 160);
    QObject::connect(list, &QTreeWidget::itemSelectionChanged, window, [this] {
      if (pushing) return;
      const QList<QTreeWidgetItem*> chosen = list->selectedItems();
      const int row = chosen.isEmpty() ? -1 : list->indexOfTopLevelItem(chosen.first());
      if (selectHandler) selectHandler(row);
    });

    auto* buttonRow = new QHBoxLayout;
    const ButtonRow rows[] = {
        {names::kAddFile, calendar_text::addFileButton(), calendar_text::addFileDescription()},
        {names::kAddAddress, calendar_text::addAddressButton(),
         calendar_text::addAddressDescription()},
        {names::kRemove, calendar_text::removeButton(), calendar_text::removeDescription()},
        {names::kReadAll, calendar_text::readAllButton(), calendar_text::readAllDescription()},
        {names::kClose, calendar_text::closeButton(), calendar_text::closeDescription()},
    };
    for (const ButtonRow& row : rows) {
      const QString name = QString::fromUtf16(row.name);
      // The close button stands apart, at the right.
      if (name == QString::fromUtf16(names::kClose)) buttonRow->addStretch();
      auto* button = new QPushButton(row.caption, window);
      button->setObjectName(name);
      button->setAccessibleName(spokenCaption(row.caption));
      button->setAccessibleDescription(row.description);
      button->setAutoDefault(false);
      QObject::connect(button, &QPushButton::clicked, window, [this, name] { command(name); });
      buttonRow->addWidget(button);
      buttons.insert(name, button);
    }

    auto* layout = new QVBoxLayout(window);
    layout->addWidget(summary);
    layout->addWidget(list);
    layout->addLayout(buttonRow);
    // Room for a failure's whole sentence; the tooltip has it where it is cut.
    window->resize(760, 300);
  }

  ~Impl() {
    // The window is the main window's child; gone with it when it went first.
    if (window) {
      window->closed = nullptr;
      delete window;
    }
  }

  void command(const QString& name) {
    // A copy: the handler may change it.
    const std::function<void(const QString&)> handler = commandHandler;
    if (handler) handler(name);
  }

  void push() {
    const bool all = !pushedOnce;
    if (!all && !model.hasPending()) return;
    const QScopedValueRollback<bool> guard(pushing, true);
    Window& w = model.window();
    if (all || (w.pending() & kCaption)) window->setWindowTitle(w.caption());
    Label& s = model.summary();
    // Its accessible name is its text.
    if (all || (s.pending() & kCaption)) summary->setText(s.caption());
    CalendarRows& r = model.list();
    if (all || (r.pending() & kCaption)) pushRows(r.rows());
    if (all || r.pending()) pushSelection(r.selected());
    for (Button* b : model.buttons())
      if (all || b->pending()) buttons.value(b->name())->setEnabled(b->isEnabled());
    const bool show = w.isVisible() && (all || (w.pending() & kVisible) || model.wantsRaise());
    if (all || (w.pending() & kVisible)) window->setVisible(w.isVisible());
    if (show) {
      window->raise();
      window->activateWindow();
    }
    model.markPushed();
    pushedOnce = true;
  }

  // Only the cells whose text changed are written; rows come and go at the end.
  void pushRows(const std::vector<CalendarRow>& rows) {
    const int count = static_cast<int>(rows.size());
    while (list->topLevelItemCount() > count)
      delete list->takeTopLevelItem(list->topLevelItemCount() - 1);
    for (int i = 0; i < count; ++i) {
      const CalendarRow& row = rows.at(static_cast<size_t>(i));
      QTreeWidgetItem* item = list->topLevelItem(i);
      if (!item) item = new QTreeWidgetItem(list);
      if (item->text(0) != row.source) item->setText(0, row.source);
      if (item->text(1) != row.state) {
        item->setText(1, row.state);
        // The whole state in a tooltip when the column cuts it.
        item->setToolTip(1, row.state);
      }
    }
  }

  void pushSelection(int selected) {
    QTreeWidgetItem* item = selected >= 0 ? list->topLevelItem(selected) : nullptr;
    if (item) {
      if (!item->isSelected()) list->setCurrentItem(item);
    } else {
      list->clearSelection();
    }
  }

  CalendarsDialogModel& model;
  QPointer<DialogWindow> window;
  QLabel* summary = nullptr;
  QTreeWidget* list = nullptr;
  QHash<QString, QPushButton*> buttons;
  std::function<void(const QString&)> commandHandler;
  std::function<void(int)> selectHandler;
  bool pushing = false;
  bool pushedOnce = false;
};

CalendarsDialogView::CalendarsDialogView(CalendarsDialogModel& model, QWidget* parent)
    : impl_(std::make_unique<Impl>(model, parent)) {}

CalendarsDialogView::~CalendarsDialogView() = default;

QWidget* CalendarsDialogView::widget() { return impl_->window; }

void CalendarsDialogView::onCommand(std::function<void(const QString&)> handler) {
  impl_->commandHandler = std::move(handler);
}

void CalendarsDialogView::onSelect(std::function<void(int)> handler) {
  impl_->selectHandler = std::move(handler);
}

void CalendarsDialogView::push() { impl_->push(); }

}  // namespace vemra
