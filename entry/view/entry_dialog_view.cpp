#include "entry/view/entry_dialog_view.h"

#include "core/view/caption_label.h"
#include "core/view/colour.h"
#include "core/view/fitted_text.h"
#include "core/view/fonts.h"
#include "core/view/twips.h"
#include "entry/calendar_menu.h"
#include "entry/entry_dialog.h"
#include "entry/entry_layout.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHash>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>

#include <algorithm>

namespace vemra {
namespace {

// The outer heights the dialog sets (624, 2576, ... 8100 twips) were made for a
// title bar, border and menu bar of 524 twips; the window manager adds its own title
// bar here, so the client area gets what is left, and never less than the top strip.
constexpr Twips kDialogDecoration = 524;
constexpr Twips kTopStrip = 612;

int clientHeightPixels(Twips outerHeight) {
  return twipsToPixels(std::max(outerHeight - kDialogDecoration, kTopStrip));
}

bool isUnset(Rgb value) { return value.value == layout::kUnset; }

// A button's caption fitted as a label's is, into the button less the style's bevel
// and padding on each side.
void fitButton(QWidget* button, const QString& caption) {
  constexpr int kBevel = 4;
  const QSize room(button->width() - 2 * kBevel, button->height() - 2 * kBevel);
  button->setFont(fittedFont(caption, button->font(), room, button->devicePixelRatioF()));
}

// A label of the layout; the clear labels and 年, 月, 日 run a command when clicked.
// The dialog keeps the layout's boxes, sized to their text or not.
class ClickLabel : public CaptionLabel {
 public:
  ClickLabel(TextAlign align, QWidget* parent) : CaptionLabel(align, false, parent) {}

  // `handler` runs on a click while `context` lives, as a connection's would: the
  // window outlives the view by one turn of the event loop.
  void onClick(QObject* context, std::function<void()> handler) {
    context_ = context;
    clicked_ = std::move(handler);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        context_ && clicked_)
      clicked_();
    CaptionLabel::mouseReleaseEvent(event);
  }

 private:
  QPointer<QObject> context_;
  std::function<void()> clicked_;
};

class DialogWindow : public QWidget {
 public:
  using QWidget::QWidget;
  std::function<void()> closed;

 protected:
  void closeEvent(QCloseEvent* event) override {
    event->accept();
    // A copy: the handler may drop the view, and with it this function.
    const std::function<void()> handler = closed;
    if (handler) handler();
  }
};

// The widgets drawing one control of the model.
struct Widgets {
  QWidget* widget = nullptr;
  ClickLabel* label = nullptr;
  QGroupBox* frame = nullptr;
  QLineEdit* edit = nullptr;
};

// Labels and frames take the window roles only, so that the buttons inside a
// coloured frame keep their own look; option buttons and check boxes paint their
// background in the button role.
void setColours(QWidget* w, Rgb foreground, Rgb background) {
  QPalette p = w->palette();
  const bool button = qobject_cast<QAbstractButton*>(w) != nullptr;
  if (!isUnset(foreground)) p.setColor(QPalette::WindowText, toColour(foreground));
  if (!isUnset(background)) {
    p.setColor(QPalette::Window, toColour(background));
    if (button) p.setColor(QPalette::Button, toColour(background));
  }
  w->setPalette(p);
  w->setAutoFillBackground(!isUnset(background));
}

}  // namespace

class EntryDialogView::Impl {
 public:
  Impl(EntryDialogModel& m, QWidget* parent) : model(m) {
    window = new DialogWindow(parent);
    window->setObjectName(model.window().name());
    // A fixed-size tool window: a small title bar with a close box only, not in the
    // task bar, modeless.
    window->setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->closed = [this] {
      const std::function<void()> handler = closeHandler;
      if (handler) handler();
    };
    window->move(twipsToPixels(layout::kDialogLeft), twipsToPixels(layout::kDialogTop));
    window->setFont(layoutFont(layout::kDialogFont, layout::kDialogFont));

    menuBar = new QMenuBar(window);
    menuBar->setNativeMenuBar(false);
    for (const layout::MenuRow& row : layout::entryMenu()) {
      dateAction = menuBar->addAction(QString::fromUtf16(row.caption));
      dateAction->setObjectName(QString::fromUtf16(row.name));
      QObject::connect(dateAction, &QAction::triggered, &context,
                       [this] { command(model.dateMenu().name()); });
    }
    // The calendar menu rides on the menu bar that "日付設定" shows, so it changes no
    // height of the dialog's.
    calendarMenu = menuBar->addMenu(QString::fromUtf16(calendar_menu::kCaption));
    calendarMenu->menuAction()->setObjectName(QString::fromUtf16(calendar_menu::kName));
    for (const calendar_menu::Item& item : calendar_menu::kItems) {
      QAction* action = calendarMenu->addAction(QString::fromUtf16(item.caption));
      const QString name = QString::fromUtf16(item.name);
      action->setObjectName(name);
      QObject::connect(action, &QAction::triggered, &context, [this, name] { command(name); });
    }

    client = new QWidget(window);
    for (const layout::Row& row : layout::entryDialog()) build(row);
    nameForScreenReaders();
  }

  ~Impl() {
    if (window) {
      window->closed = nullptr;
      window->hide();
      window->deleteLater();
    }
  }

  void build(const layout::Row& row) {
    const QString name = QString::fromUtf16(row.name);
    QWidget* parent = row.parent ? items.value(QString::fromUtf16(row.parent)).widget : client;
    Widgets w;
    switch (row.kind) {
      case layout::Kind::Label: {
        auto* label =
            new ClickLabel(row.has(layout::kCentred) ? TextAlign::Centre : TextAlign::Left, parent);
        if (model.hasCommand(name)) label->onClick(&context, [this, name] { command(name); });
        w.widget = w.label = label;
        break;
      }
      case layout::Kind::Frame: {
        auto* frame = new QGroupBox(parent);
        w.widget = w.frame = frame;
        break;
      }
      case layout::Kind::Button: {
        auto* button = new QPushButton(QString::fromUtf16(row.caption), parent);
        QObject::connect(button, &QPushButton::clicked, &context, [this, name] { command(name); });
        w.widget = button;
        break;
      }
      case layout::Kind::Option: {
        const int index = static_cast<int>(options.size());
        auto* option = new QRadioButton(QString::fromUtf16(row.caption), parent);
        option->setLayoutDirection(Qt::RightToLeft);  // the caption left of the button
        // The options stay one exclusive group, as the model's is: none on at first,
        // then exactly one, never cleared, and a click on the option that is on leaves
        // it on. So the widgets always show the model, take one Tab stop with the
        // arrow keys inside it, and are read as radio buttons (Qt reads options that
        // are not exclusive as check boxes).
        // Followed by its value, so that a screen reader's Toggle selects as a click
        // does; the option going off is the other one going on.
        QObject::connect(option, &QRadioButton::toggled, &context, [this, index](bool on) {
          if (pushing || !on) return;
          model.slotCount().select(index);
          push();
        });
        options.push_back(option);
        w.widget = option;
        break;
      }
      case layout::Kind::Check: {
        const int index = static_cast<int>(checks.size());
        auto* check = new QCheckBox(QString::fromUtf16(row.caption), parent);
        check->setLayoutDirection(Qt::RightToLeft);  // the box right of its caption
        QObject::connect(check, &QCheckBox::toggled, &context, [this, index](bool on) {
          if (pushing) return;
          model.check(index).setValue(on ? 1 : 0);
          push();
        });
        checks.push_back(check);
        w.widget = check;
        break;
      }
      case layout::Kind::TextBox: {
        auto* edit = new QLineEdit(parent);
        // Followed by its text, typed or set through the accessibility interface.
        QObject::connect(edit, &QLineEdit::textChanged, &context,
                         [this, name](const QString& text) {
                           if (!pushing) edited(name, text);
                         });
        w.widget = w.edit = edit;
        break;
      }
    }
    w.widget->setObjectName(name);
    w.widget->setFont(layoutFont(row.font, layout::kDialogFont));
    w.widget->setGeometry(twipsToPixels(row.rect));
    if (row.kind == layout::Kind::Button || row.kind == layout::Kind::Option ||
        row.kind == layout::Kind::Check) {
      // Their captions never change; their colours are the layout's. A command
      // button keeps the system's.
      if (row.kind != layout::Kind::Button)
        setColours(w.widget, rgb(row.foreground), rgb(row.background));
      if (row.kind == layout::Kind::Button) fitButton(w.widget, QString::fromUtf16(row.caption));
    }
    items.insert(name, w);
  }

  // What a screen reader says for each box: its slot and its row, in the words of
  // the dialog's captions. Left alone, a box would be read by its frame's title, which
  // is "日程１" in all five slots. The "記載" boxes keep their caption for a name and
  // are told apart by their description.
  void nameForScreenReaders() {
    const auto say = [this](const QString& control, const QString& name) {
      items.value(control).widget->setAccessibleName(name);
    };
    const auto describe = [this](const QString& control, const QString& description) {
      items.value(control).widget->setAccessibleDescription(description);
    };
    for (int k = 1; k <= kEntrySlotCount; ++k) {
      EntrySlot& s = model.slot(k);
      const QString slot = QStringLiteral("日程") + QChar(u'０' + k) + u' ';
      say(s.name.name(), slot + QStringLiteral("日程項目"));
      say(s.startText.name(), slot + QStringLiteral("開始時刻の見出し"));
      say(s.startHour.name(), slot + QStringLiteral("開始時刻 時"));
      say(s.startMinute.name(), slot + QStringLiteral("開始時刻 分"));
      say(s.endText.name(), slot + QStringLiteral("終了時刻の見出し"));
      say(s.endHour.name(), slot + QStringLiteral("終了時刻 時"));
      say(s.endMinute.name(), slot + QStringLiteral("終了時刻 分"));
      describe(s.startCheck.name(), slot + QStringLiteral("開始時刻"));
      describe(s.endCheck.name(), slot + QStringLiteral("終了時刻"));
    }
    say(QStringLiteral("YY"), QStringLiteral("使用日付 年"));
    say(QStringLiteral("MM"), QStringLiteral("使用日付 月"));
    say(QStringLiteral("DD"), QStringLiteral("使用日付 日"));
    say(QStringLiteral("Mem"), QStringLiteral("使用メモ"));
  }

  // Checking the option clears the one that was on (an exclusive group cannot be
  // cleared by hand, and the dialog's never is). The selected option is the group's
  // Tab stop, where Tab from outside lands and where the dialog opens focused, as Qt
  // does for the option last focused.
  void select(QRadioButton* selected) {
    selected->setChecked(true);
    for (QRadioButton* option : options)
      option->setFocusPolicy(option == selected ? Qt::StrongFocus : Qt::ClickFocus);
  }

  void edited(const QString& name, const QString& typed) {
    // The rules may rewrite this box (and the date copies): push brings the model's
    // text back, moving the cursor to the end only where the text was rewritten.
    TextBox& box = model.textBox(name);
    box.setText(typed);
    push();
    // A rule may also put back the very text last pushed ("13" typed into an emptied
    // month box empties it again): push sees no change then, yet the box still shows
    // what was typed.
    QLineEdit* edit = items.value(name).edit;
    if (edit && edit->text() != box.text()) {
      const QScopedValueRollback<bool> guard(pushing, true);
      edit->setText(box.text());
    }
  }

  void command(const QString& name) {
    // A copy: the owner may drop the view, this Impl included, while it runs.
    const std::function<void(const QString&)> handler = commandHandler;
    const QString control = name;
    if (handler) handler(control);
  }

  void pushLabel(Label& l, bool all) {
    const unsigned pending = all ? ~0u : l.pending();
    if (!pending) return;
    const Widgets& w = items.value(l.name());
    if (!w.widget) return;
    if (pending & kGeometry) w.widget->setGeometry(twipsToPixels(l.rect()));
    if (pending & (kForeground | kBackground)) setColours(w.widget, l.foreground(), l.background());
    if (pending & (kCaption | kGeometry)) {
      if (w.label) {
        w.label->setCaption(l.caption());
      } else if (w.frame) {
        w.frame->setTitle(l.caption());
      }
    }
    if (pending & kVisible) w.widget->setVisible(l.isVisible());
  }

  void pushBox(TextBox& b, bool all) {
    const unsigned pending = all ? ~0u : b.pending();
    if (!pending) return;
    QLineEdit* edit = items.value(b.name()).edit;
    if (!edit) return;
    // setText puts the cursor at the end: where the user goes on typing after a
    // rule has replaced what was typed.
    if ((pending & kCaption) && edit->text() != b.text()) edit->setText(b.text());
    if (pending & kVisible) edit->setVisible(b.isVisible());
  }

  void layoutWindow() {
    const int width = twipsToPixels(layout::kDialogWidth);
    const int menuHeight = menuBar->isVisible() ? menuBar->sizeHint().height() : 0;
    const int clientHeight = clientHeightPixels(model.window().outerHeight());
    menuBar->setGeometry(0, 0, width, menuHeight);
    client->setGeometry(0, menuHeight, width, clientHeight);
    window->setFixedSize(width, menuHeight + clientHeight);
  }

  void push() {
    draw(!pushedOnce);
    pushedOnce = true;
  }

  void draw(bool all) {
    if (!window) return;
    const QScopedValueRollback<bool> guard(pushing, true);
    Window& w = model.window();
    const unsigned pending = all ? ~0u : w.pending();
    if (pending & kCaption) window->setWindowTitle(w.caption());
    if (pending & kBackground) {
      QPalette p = window->palette();
      p.setColor(QPalette::Window, toColour(w.background()));
      window->setPalette(p);
      window->setAutoFillBackground(true);
    }
    MenuItem& item = model.dateMenu();
    const bool menuChanged = all || item.pending();
    if (menuChanged) {
      dateAction->setVisible(item.isVisible());
      calendarMenu->menuAction()->setVisible(
          item.isVisible() && model.hasCommand(QString::fromUtf16(calendar_menu::kImportFile)));
      // A menu bar with nothing to show takes no room.
      menuBar->setVisible(item.isVisible());
    }
    if ((pending & kGeometry) || menuChanged) layoutWindow();

    for (Label& l : model.labels()) pushLabel(l, all);
    for (TextBox& b : model.textBoxes()) pushBox(b, all);
    for (int i = 0; i < static_cast<int>(checks.size()); ++i) {
      CheckBox& c = model.check(i);
      const unsigned p = all ? ~0u : c.pending();
      if (p & kValue) checks[static_cast<size_t>(i)]->setChecked(c.isOn());
    }
    for (int i = 0; i < static_cast<int>(options.size()); ++i) {
      const unsigned p = all ? ~0u : model.slotCount().at(i).pending();
      if ((p & kValue) && model.slotCount().isSelected(i)) select(options[static_cast<size_t>(i)]);
    }

    if (pending & kVisible) window->setVisible(w.isVisible());
    if (model.takeRaiseRequest() && w.isVisible()) {
      window->show();
      window->raise();
      window->activateWindow();
    }
    model.markPushed();
  }

  EntryDialogModel& model;
  QPointer<DialogWindow> window;
  QMenuBar* menuBar = nullptr;
  QAction* dateAction = nullptr;
  QMenu* calendarMenu = nullptr;
  QWidget* client = nullptr;
  QHash<QString, Widgets> items;
  std::vector<QRadioButton*> options;
  std::vector<QCheckBox*> checks;
  std::function<void(const QString&)> commandHandler;
  std::function<void()> closeHandler;
  bool pushedOnce = false;
  // Set while the model's values go into the widgets: the value signals they fire then
  // are the program's own pushes, never edits, so that a rule's rewrite is not taken
  // back in as a new edit. Typing, clicks and an assistive tool's edits come at other
  // times.
  bool pushing = false;
  // The context of every connection: they end with the view, before its widgets go.
  QObject context;
};

EntryDialogView::EntryDialogView(EntryDialogModel& model, QWidget* parent)
    : impl_(std::make_unique<Impl>(model, parent)) {}

EntryDialogView::~EntryDialogView() = default;

EntryDialogModel& EntryDialogView::model() { return impl_->model; }
QWidget* EntryDialogView::widget() { return impl_->window; }

void EntryDialogView::onCommand(std::function<void(const QString&)> handler) {
  impl_->commandHandler = std::move(handler);
}

void EntryDialogView::onClose(std::function<void()> handler) {
  impl_->closeHandler = std::move(handler);
}

void EntryDialogView::push() { impl_->push(); }

}  // namespace vemra
