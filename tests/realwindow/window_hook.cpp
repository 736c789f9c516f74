// Preloaded into the program by the Wayland test: minimises and restores its main
// window on request, through QWidget::showMinimized and showNormal, the path the
// window decoration's minimise button takes. A Wayland compositor lets no other
// client do that, and the test's compositor has no pointer to click with. Requests
// are lines ("minimise", "restore") written into the FIFO named by
// VEMRA_WINDOW_HOOK_FIFO.
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QMainWindow>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <memory>

namespace {

void apply(const QByteArray& request) {
  const auto windows = QApplication::topLevelWidgets();
  for (QWidget* window : windows) {
    if (!qobject_cast<QMainWindow*>(window)) continue;
    if (request == "minimise") window->showMinimized();
    if (request == "restore") window->showNormal();
  }
}

void listen() {
  const QByteArray path = qgetenv("VEMRA_WINDOW_HOOK_FIFO");
  if (path.isEmpty()) return;
  // Read and write, so that the FIFO never reads as ended between two writers.
  const int fd = ::open(path.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, QCoreApplication::instance());
  auto pending = std::make_shared<QByteArray>();
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [fd, pending] {
    char buffer[256];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) return;
    pending->append(buffer, n);
    qsizetype end;
    while ((end = pending->indexOf('\n')) >= 0) {
      apply(pending->left(end).trimmed());
      pending->remove(0, end + 1);
    }
  });
}

// Run once the event loop turns: while the application is being constructed, it is
// no QApplication yet and the platform's event dispatcher is not there.
void start() { QTimer::singleShot(0, QCoreApplication::instance(), listen); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(start)
