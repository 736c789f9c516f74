// A stand-in for a desktop's notification daemon, for the notifier's tests: owns
// org.freedesktop.Notifications on the bus given as its argument, prints "ready" once
// it does, then one JSON line for every Notify call it answers.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>
#include <QVariantMap>

#include <cstdio>

namespace {

class Notifications : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

 public slots:
  uint Notify(const QString& appName, uint replacesId, const QString& appIcon,
              const QString& summary, const QString& body, const QStringList& actions,
              const QVariantMap& hints, int expireTimeout) {
    QJsonObject line{
        {QStringLiteral("app_name"), appName},
        {QStringLiteral("replaces_id"), static_cast<qint64>(replacesId)},
        {QStringLiteral("app_icon"), appIcon},
        {QStringLiteral("summary"), summary},
        {QStringLiteral("body"), body},
        {QStringLiteral("actions"), actions.size()},
        {QStringLiteral("desktop_entry"), hints.value(QStringLiteral("desktop-entry")).toString()},
        {QStringLiteral("urgency"), hints.value(QStringLiteral("urgency")).toInt()},
        {QStringLiteral("urgency_type"),
         QString::fromLatin1(hints.value(QStringLiteral("urgency")).metaType().name())},
        {QStringLiteral("expire_timeout"), expireTimeout},
    };
    std::printf("%s\n", QJsonDocument(line).toJson(QJsonDocument::Compact).constData());
    std::fflush(stdout);
    return ++lastId_;
  }
  QStringList GetCapabilities() { return {QStringLiteral("body")}; }

 private:
  uint lastId_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: fake_notification_service BUS-ADDRESS\n");
    return 2;
  }
  QDBusConnection bus =
      QDBusConnection::connectToBus(QString::fromLocal8Bit(argv[1]), QStringLiteral("fake"));
  Notifications service;
  if (!bus.isConnected() ||
      !bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &service,
                          QDBusConnection::ExportAllSlots) ||
      !bus.registerService(QStringLiteral("org.freedesktop.Notifications"))) {
    std::fprintf(stderr, "cannot serve: %s\n", qPrintable(bus.lastError().message()));
    return 1;
  }
  std::printf("ready\n");
  std::fflush(stdout);
  return QCoreApplication::exec();
}

#include "fake_notification_service.moc"
