#include "platform/desktop/desktop_buses.h"

#include <QMetaObject>
#include <QThread>

namespace vemra {

DesktopBuses::DesktopBuses() = default;

DesktopBuses::~DesktopBuses() {
  if (thread_) thread_->wait();
}

void DesktopBuses::connect(std::function<void(QDBusConnection)> session,
                           std::function<void()> resumed) {
  if (thread_) return;
  resumed_ = std::move(resumed);
  thread_.reset(QThread::create([this, session = std::move(session)] {
    // Qt connects the shared buses on a thread of its own and has the caller wait.
    QDBusConnection sessionBus = QDBusConnection::sessionBus();
    QMetaObject::invokeMethod(this, [session, sessionBus] { session(sessionBus); });
    QDBusConnection systemBus = QDBusConnection::systemBus();
    if (!systemBus.isConnected()) return;
    // Any sender: matching logind's name would have Qt look its owner up and wait.
    // A stray PrepareForSleep costs one tick.
    systemBus.connect(QString(), QStringLiteral("/org/freedesktop/login1"),
                      QStringLiteral("org.freedesktop.login1.Manager"),
                      QStringLiteral("PrepareForSleep"), this, SLOT(prepareForSleep(bool)));
  }));
  thread_->setObjectName(QStringLiteral("vemra-buses"));
  thread_->start();
}

bool DesktopBuses::isConnecting() const { return thread_ && !thread_->isFinished(); }

void DesktopBuses::prepareForSleep(bool sleeping) {
  if (!sleeping && resumed_) resumed_();
}

}  // namespace vemra
