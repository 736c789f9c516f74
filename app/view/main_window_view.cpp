/*
 * Carries model state to the widgets in one direction and user actions to handlers in the other.
 * The constructor builds labels, frames and buttons from the layout table, then the menu. A push
 * with something pending updates the drawn controls, then the menu, then the window, and last
 * calls markPushed. Clicks, closing and minimising do not alter the model here; they only call a
 * handler, if one is set.
 */
#include "app/view/main_window_view.h"

#include "app/main_layout.h"
#include "app/main_window.h"
#include "app/view/caption_frame.h"
#include "app/view/caption_label.h"
#include "app/view/fonts.h"
#include "app/view/main_menu_view.h"
#include "app/view/twips.h"

#include <QCloseEvent>
#include <QHash>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScopedValueRollback>

#include <optional>
#include <vector>

namespace vemra {
namespace {

class MainWidget : public QMainWindow {
 public:
  std::function<void()> closed;
  std::function<void(bool)> minimised;
  // Set while the view pushes: a state change it makes itself is no user action.
  bool pushing = false;

 protected:
  void closeEvent(QCloseEvent* event) override {
    // The handler gets no event, so it cannot refuse the close: the event is accepted before it
    // runs.
    event->accept();
    if (closed) closed();
  }
  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::WindowStateChange && minimised && !pushing)
      minimised(isMinimized());
    QMainWindow::changeEvent(event);
  }
};

// The value holds red, green and blue from the high byte down: 0x0000FF becomes 0xFF0000FF, an
// opaque blue.
QColor colour(Rgb c) { return QColor::fromRgb(static_cast<QRgb>(c.value) | 0xFF000000u); }

QRect pixels(const Rect& r) {
  return QRect(twipsToPixels(r.left), twipsToPixels(r.top), twipsToPixels(r.width),
               twipsToPixels(r.height));
}

// A drawn label or frame and the model control behind it.
struct Drawn {
  // Nothing here is owned: the row lies in the layout table and the control in the model, so both
  // must outlive the view, and the widget belongs to its Qt parent.
  const layout::Row* row;
  Label* control;
  QWidget* widget;
  CaptionLabel* label = nullptr;  // one of the two
  CaptionFrame* frame = nullptr;
};

}  // namespace

class MainWindowView::Impl {
 public:
  explicit Impl(MainWindowModel& m) : model(m) {
    widget.setObjectName(model.window().name());
    // A fixed single border: minimise and close, no maximise.
    widget.setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // Owned by the window from here on.
    client = new QWidget;
    widget.setCentralWidget(client);
    client->setObjectName(QStringLiteral("client"));
    client->setAutoFillBackground(true);
    client->setFont(layoutFont(layout::kMainFont, layout::kMainFont));
    build();
    menu.emplace(*widget.menuBar(), widget, model, [this](const QString& name) {
      if (command) command(name);
    });
    // Only the position is set; the size depends on the model's outer height and waits for the
    // first push.
    widget.move(twipsToPixels(layout::kMainLeft), twipsToPixels(layout::kMainTop));
  }

  void build() {
    QHash<QString, QWidget*> parents;
    for (const layout::Row& row : layout::mainWindow()) {
      const QString name = QString::fromUtf16(row.name);
      // A row without a parent goes on the client area. Only frames are entered as parents, so a
      // frame's row must come before the rows inside it, or the lookup gives null.
      QWidget* parent = row.parent ? parents.value(QString::fromUtf16(row.parent)) : client;
      Q_ASSERT(parent);
      QWidget* w = nullptr;
      Drawn drawn{&row, nullptr, nullptr};
      switch (row.kind) {
        case layout::Kind::Label:
          drawn.label =
              new CaptionLabel(row.has(layout::kCentred) ? TextAlign::Centre : TextAlign::Left,
                               row.has(layout::kAutoSize), parent);
          w = drawn.label;
          break;
        case layout::Kind::Frame:
          drawn.frame = new CaptionFrame(parent);
          w = drawn.frame;
          parents.insert(name, w);
          break;
        case layout::Kind::Button: {
          auto* button = new QPushButton(QString::fromUtf16(row.caption), parent);
          button->setCursor(Qt::ArrowCursor);
          // Reached with Tab from the keyboard; a click leaves the focus (and the
          // look) as it was.
          button->setFocusPolicy(Qt::TabFocus);
          QObject::connect(button, &QPushButton::clicked, button, [this, name] {
            if (command) command(name);
          });
          w = button;
          break;
        }
        // With asserts compiled out the row is skipped, since w is still null here.
        case layout::Kind::Option:
        case layout::Kind::Check:
        case layout::Kind::TextBox:
          Q_ASSERT_X(false, "MainWindowView", "the main window draws no such control");
          continue;
      }
      w->setObjectName(name);
      w->setFont(layoutFont(row.font, layout::kMainFont));
      // Created back to front, so each widget lies above the ones before it.
      w->raise();
      // A button's place and caption are fixed now: it never enters drawn_, so no later push
      // touches it.
      if (row.kind == layout::Kind::Button) {
        w->setGeometry(pixels(row.rect));
        continue;
      }
      drawn.control = &model.label(QString::fromUtf16(row.name));
      drawn.widget = w;
      drawn_.push_back(drawn);
    }
  }

  void pushControl(const Drawn& d, unsigned pending) {
    const Label& c = *d.control;
    if (pending & kCaption) {
      if (d.label) d.label->setCaption(c.caption());
      if (d.frame) d.frame->setCaption(c.caption());
    }
    if (pending & kGeometry) {
      // An autosized label takes only its position from the model; setGeometry would also impose
      // the model's width and height.
      if (d.row->has(layout::kAutoSize))
        d.widget->move(twipsToPixels(c.rect().left), twipsToPixels(c.rect().top));
      else
        d.widget->setGeometry(pixels(c.rect()));
    }
    if (pending & (kForeground | kBackground)) {
      const QColor fg = colour(c.foreground());
      if (d.frame) {
        d.frame->setColours(fg, colour(c.background()));
      } else {
        // No background is handed over when the row is transparent or the model's colour is unset.
        // setColours takes both colours, so a change to either resends the pair.
        const bool opaque =
            !d.row->has(layout::kTransparent) && c.background().value != layout::kUnset;
        d.label->setColours(fg,
                            opaque ? std::optional<QColor>(colour(c.background())) : std::nullopt);
      }
    }
    if (pending & kVisible) d.widget->setVisible(c.isVisible());
  }

  void pushWindow(unsigned pending) {
    Window& w = model.window();
    if (pending & kCaption) widget.setWindowTitle(w.caption());
    if (pending & kGeometry) {
      const QSize clientSize(twipsToPixels(layout::kMainWidth),
                             mainClientHeightPixels(w.outerHeight()));
      client->setFixedSize(clientSize);
      // push() updates the menu first, so the hint is read from the menu bar as it now stands: a
      // 22-pixel bar over a 300-pixel client gives a height of 322.
      widget.setFixedSize(clientSize.width(),
                          widget.menuBar()->sizeHint().height() + clientSize.height());
    }
    if (pending & kBackground) {
      QPalette p = client->palette();
      p.setColor(QPalette::Window, colour(w.background()));
      client->setPalette(p);
    }
    // The exclusive or flips only the minimised bit and keeps the other states. The comparison
    // before it stops a second push from flipping the bit back.
    if ((pending & kValue) && w.isMinimised() != widget.isMinimized())
      widget.setWindowState(widget.windowState() ^ Qt::WindowMinimized);
    // Comes last, so the window first appears with its title, size and colour already set.
    if (pending & kVisible) widget.setVisible(w.isVisible());
  }

  void push(bool all) {
    // Qt toggles a check mark on a click behind the model's back: set it back even
    // when nothing is pending.
    if (!all && !model.hasPending()) {
      menu->push(false);
      return;
    }
    for (const Drawn& d : drawn_) {
      const unsigned pending = all ? ~0u : d.control->pending();
      if (pending) pushControl(d, pending);
    }
    menu->push(all);
    pushWindow(all ? ~0u : model.window().pending());
    // Must follow the last read of pending(), so that no change is marked as pushed before it is
    // drawn.
    model.markPushed();
  }

  MainWindowModel& model;
  MainWidget widget;
  QWidget* client = nullptr;
  // Empty only until the constructor has built the widgets; declared after widget, so it is
  // destroyed before the menu bar it was given.
  std::optional<MainMenuView> menu;
  std::vector<Drawn> drawn_;
  std::function<void(const QString&)> command;
  bool pushedOnce = false;
};

MainWindowView::MainWindowView(MainWindowModel& model) : impl_(std::make_unique<Impl>(model)) {}
MainWindowView::~MainWindowView() = default;

QWidget* MainWindowView::widget() { return &impl_->widget; }
QWidget* MainWindowView::client() { return impl_->client; }
QAction* MainWindowView::action(const QString& name) { return impl_->menu->action(name); }

void MainWindowView::onCommand(std::function<void(const QString&)> handler) {
  impl_->command = std::move(handler);
}

void MainWindowView::onClose(std::function<void()> handler) {
  impl_->widget.closed = std::move(handler);
}

void MainWindowView::onMinimised(std::function<void(bool)> handler) {
  impl_->widget.minimised = std::move(handler);
}

void MainWindowView::push() {
  const QScopedValueRollback<bool> pushing(impl_->widget.pushing, true);
  impl_->push(!impl_->pushedOnce);
  impl_->pushedOnce = true;
}

}  // namespace vemra
