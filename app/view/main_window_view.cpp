#include "app/view/main_window_view.h"

#include "app/main_layout.h"
#include "app/main_window.h"
#include "app/view/twips.h"

#include <QCloseEvent>
#include <QMainWindow>

namespace vemra {
namespace {

class MainWidget : public QMainWindow {
 public:
  std::function<void()> closed;

 protected:
  void closeEvent(QCloseEvent* event) override {
    if (closed) closed();
    event->accept();
  }
};

}  // namespace

class MainWindowView::Impl {
 public:
  explicit Impl(MainWindowModel& m) : model(m) {
    widget.setObjectName(QStringLiteral("FORM1"));
    widget.setWindowFlags(Qt::Window | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    widget.move(twipsToPixels(layout::kMainLeft), twipsToPixels(layout::kMainTop));
  }

  void push(bool all) {
    Window& w = model.window();
    const unsigned pending = all ? ~0u : w.pending();
    if (pending & kCaption) widget.setWindowTitle(w.caption());
    if (pending & kGeometry)
      widget.setFixedSize(twipsToPixels(layout::kMainWidth), mainClientHeightPixels(w.outerHeight()));
    if (pending & kVisible) widget.setVisible(w.isVisible());
    model.markPushed();
  }

  MainWindowModel& model;
  MainWidget widget;
  std::function<void(const QString&)> command;
  bool pushedOnce = false;
};

MainWindowView::MainWindowView(MainWindowModel& model) : impl_(std::make_unique<Impl>(model)) {}
MainWindowView::~MainWindowView() = default;

QWidget* MainWindowView::widget() { return &impl_->widget; }

void MainWindowView::onCommand(std::function<void(const QString&)> handler) {
  impl_->command = std::move(handler);
}

void MainWindowView::onClose(std::function<void()> handler) { impl_->widget.closed = std::move(handler); }

void MainWindowView::push() {
  impl_->push(!impl_->pushedOnce);
  impl_->pushedOnce = true;
}

}  // namespace vemra
