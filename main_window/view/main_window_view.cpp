#include "main_window/view/main_window_view.h"

#include "core/view/caption_frame.h"
#include "core/view/caption_label.h"
#include "core/view/colour.h"
#include "core/view/fonts.h"
#include "core/view/twips.h"
#include "main_window/main_layout.h"
#include "main_window/main_window.h"
#include "main_window/view/main_menu_view.h"

#include <QCloseEvent>
#include <QHash>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTextDocument>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <optional>
#include <span>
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
    event->accept();
    if (closed) closed();
  }
  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::WindowStateChange && minimised && !pushing)
      minimised(isMinimized());
    QMainWindow::changeEvent(event);
  }
};

// A drawn label or frame and the model control behind it.
struct Drawn {
  const layout::Row* row;
  Label* control;
  QWidget* widget;
  CaptionLabel* label = nullptr;  // one of the two
  CaptionFrame* frame = nullptr;
};

// Waits for a window's first exposure. The exposure is painted as it is handled, so
// the work queued from there runs after that painting.
class FirstPaint : public QObject {
 public:
  static constexpr std::chrono::seconds kLatest{1};

  FirstPaint(QWidget& window, std::function<void()> then)
      : QObject(&window), window_(window), then_(std::move(then)) {
    if (window.isVisible() && window.windowHandle()) {
      window.windowHandle()->installEventFilter(this);
      QTimer::singleShot(kLatest, this, [this] { done(); });
    } else {
      QTimer::singleShot(0, this, [this] { done(); });
    }
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Expose && watched == window_.windowHandle() &&
        window_.windowHandle()->isExposed())
      done();
    return false;
  }

 private:
  void done() {
    if (finished_) return;
    finished_ = true;
    if (window_.windowHandle()) window_.windowHandle()->removeEventFilter(this);
    QTimer::singleShot(0, &window_, std::move(then_));
    deleteLater();
  }

  QWidget& window_;
  std::function<void()> then_;
  bool finished_ = false;
};

}  // namespace

class MainWindowView::Impl {
 public:
  Impl(MainWindowModel& m, Build order) : model(m) {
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
    const std::span<const layout::Row> table = layout::mainWindow();
    built_.assign(table.size(), nullptr);
    for (std::size_t i = 0; i < table.size(); ++i) {
      rowIndex_.insert(QString::fromUtf16(table[i].name), i);
      const bool inBuiltFrame = !table[i].parent || built_[parentOf(i)];
      if (order == Build::Whole || (inBuiltFrame && onScreen(i, clientHeight())))
        buildRow(i);
      else
        deferred_.push_back(i);
    }
    menu.emplace(*widget.menuBar(), widget, model, [this](const QString& name) {
      if (command) command(name);
    });
    widget.move(twipsToPixels(layout::kMainLeft), twipsToPixels(layout::kMainTop));
  }

  // The client area's height in pixels for the window's outer height in the model.
  int clientHeight() const { return mainClientHeightPixels(model.window().outerHeight()); }

  // The table row of the frame row `i` lies in; the row must have one.
  std::size_t parentOf(std::size_t i) const {
    return rowIndex_.value(QString::fromUtf16(layout::mainWindow()[i].parent));
  }

  // Whether row `i` would show any of itself under the model's state: it and its
  // frames visible, and its box within a client area `clientHeight` pixels high.
  // A label sized to its text has no box until measured: it counts from its corner.
  bool onScreen(std::size_t i, int clientHeight) const {
    const std::span<const layout::Row> table = layout::mainWindow();
    QRect box;  // in the coordinates of the frame (or client area) the row lies in
    for (std::optional<std::size_t> at = i; at;) {
      const layout::Row& row = table[*at];
      Rect r = row.rect;
      if (row.kind != layout::Kind::Button) {
        const Label& c = model.label(QString::fromUtf16(row.name));
        if (!c.isVisible()) return false;
        r = c.rect();
      }
      const QRect own = twipsToPixels(r);
      if (*at == i) {
        constexpr int kUnmeasured = 1 << 20;
        box = row.has(layout::kAutoSize) ? QRect(own.topLeft(), QSize(kUnmeasured, kUnmeasured))
                                         : own;
      } else {
        // Clipped by the frame it lies in.
        box = box.intersected(QRect(QPoint(), own.size())).translated(own.topLeft());
      }
      at = row.parent ? std::optional(parentOf(*at)) : std::nullopt;
    }
    return box.intersects(QRect(0, 0, twipsToPixels(layout::kMainWidth), clientHeight));
  }

  void buildRow(std::size_t i) {
    const layout::Row& row = layout::mainWindow()[i];
    const QString name = QString::fromUtf16(row.name);
    QWidget* parent = row.parent ? built_[parentOf(i)] : client;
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
      case layout::Kind::Option:
      case layout::Kind::Check:
      case layout::Kind::TextBox:
        Q_ASSERT_X(false, "MainWindowView", "the main window draws no such control");
        return;
    }
    built_[i] = w;
    w->setObjectName(name);
    w->setFont(layoutFont(row.font, layout::kMainFont));
    // Created back to front, so each widget lies above the ones before it.
    w->raise();
    if (row.kind == layout::Kind::Button) {
      w->setGeometry(twipsToPixels(row.rect));
      return;
    }
    drawn.control = &model.label(name);
    drawn.widget = w;
    drawn_.push_back(drawn);
  }

  // Builds the rows left for later, each behind the widgets built before it that the
  // table lists after it, and draws them whole.
  void completeBuild() {
    if (deferred_.empty()) return;
    const std::vector<QWidget*> before = built_;
    const std::size_t first = drawn_.size();
    for (std::size_t i : deferred_) {
      buildRow(i);
      if (QWidget* above = nextSibling(before, i)) built_[i]->stackUnder(above);
    }
    deferred_.clear();
    for (std::size_t d = first; d < drawn_.size(); ++d) pushControl(drawn_[d], ~0u);
  }

  // The first widget of `widgets` after row `i` in the table that shares its parent.
  static QWidget* nextSibling(const std::vector<QWidget*>& widgets, std::size_t i) {
    const std::span<const layout::Row> table = layout::mainWindow();
    const auto parent = [&](std::size_t at) { return QStringView(table[at].parent); };
    for (std::size_t j = i + 1; j < table.size(); ++j)
      if (widgets[j] && parent(j) == parent(i)) return widgets[j];
    return nullptr;
  }

  // Whether the state about to be pushed shows a row not built yet.
  bool needsDeferred() const {
    const int height = clientHeight();
    return std::any_of(deferred_.begin(), deferred_.end(),
                       [&](std::size_t i) { return onScreen(i, height); });
  }

  void pushControl(const Drawn& d, unsigned pending) {
    const Label& c = *d.control;
    if (pending & kCaption) {
      if (d.label) d.label->setCaption(c.caption());
      if (d.frame) d.frame->setCaption(c.caption());
    }
    if (pending & kGeometry) {
      if (d.row->has(layout::kAutoSize))
        d.widget->move(twipsToPixels(c.rect().left), twipsToPixels(c.rect().top));
      else
        placeHeld(*d.widget, twipsToPixels(c.rect()));
    }
    if (pending & (kForeground | kBackground)) {
      const QColor fg = toColour(c.foreground());
      if (d.frame) {
        d.frame->setColours(fg, toColour(c.background()));
      } else {
        const bool opaque =
            !d.row->has(layout::kTransparent) && c.background().value != layout::kUnset;
        d.label->setColours(
            fg, opaque ? std::optional<QColor>(toColour(c.background())) : std::nullopt);
      }
    }
    // As plain text: an event's summary is the calendar's, not markup of ours.
    if (pending & kToolTip)
      d.widget->setToolTip(c.toolTip().isEmpty() ? QString()
                                                 : Qt::convertFromPlainText(c.toolTip()));
    if (pending & kVisible) d.widget->setVisible(c.isVisible());
  }

  void pushWindow(unsigned pending) {
    Window& w = model.window();
    if (pending & kCaption) widget.setWindowTitle(w.caption());
    if (pending & kGeometry) {
      const QSize clientSize(twipsToPixels(layout::kMainWidth),
                             mainClientHeightPixels(w.outerHeight()));
      client->setFixedSize(clientSize);
      widget.setFixedSize(clientSize.width(),
                          widget.menuBar()->sizeHint().height() + clientSize.height());
    }
    if (pending & kBackground) {
      QPalette p = client->palette();
      p.setColor(QPalette::Window, toColour(w.background()));
      client->setPalette(p);
    }
    if ((pending & kValue) && w.isMinimised() != widget.isMinimized())
      widget.setWindowState(widget.windowState() ^ Qt::WindowMinimized);
    if (pending & kStacking) keepAbove(w.keepsAbove());
    if (pending & kVisible) widget.setVisible(w.isVisible());
  }

  // A changed window flag re-creates a shown window (on X11 it is unmapped, mapped
  // again and placed anew). The flag is set on the widget without that, and handed to
  // its platform window, which on X11 asks the window manager for _NET_WM_STATE_ABOVE
  // in place; a window not yet created takes the flag when it is.
  void keepAbove(bool above) {
    if (widget.windowFlags().testFlag(Qt::WindowStaysOnTopHint) == above) return;
    Qt::WindowFlags flags = widget.windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, above);
    widget.overrideWindowFlags(flags);
    if (QWindow* handle = widget.windowHandle()) handle->setFlags(flags);
  }

  void push(bool all) {
    if (!deferred_.empty() && needsDeferred()) completeBuild();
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
    model.markPushed();
  }

  MainWindowModel& model;
  MainWidget widget;
  QWidget* client = nullptr;
  std::optional<MainMenuView> menu;
  std::vector<Drawn> drawn_;
  // Each row's widget by its place in the table; nullptr until built.
  std::vector<QWidget*> built_;
  QHash<QString, std::size_t> rowIndex_;
  // Rows whose widgets are built later, in table order.
  std::vector<std::size_t> deferred_;
  std::function<void(const QString&)> command;
  bool pushedOnce = false;
};

MainWindowView::MainWindowView(MainWindowModel& model, Build order)
    : impl_(std::make_unique<Impl>(model, order)) {}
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

void MainWindowView::completeBuild() { impl_->completeBuild(); }

bool MainWindowView::isComplete() const { return impl_->deferred_.empty(); }

void MainWindowView::afterFirstPaint(std::function<void()> then) {
  new FirstPaint(impl_->widget, std::move(then));
}

void MainWindowView::push() {
  const QScopedValueRollback<bool> pushing(impl_->widget.pushing, true);
  impl_->push(!impl_->pushedOnce);
  impl_->pushedOnce = true;
}

}  // namespace vemra
