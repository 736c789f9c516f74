// A stand-in for a desktop's notification daemon, for the notifier's tests: owns
// org.freedesktop.Notifications on the bus given as its first argument, prints "ready"
// once it does, then one JSON line for every Notify call it answers.
//
// A second argument "actions" announces the actions capability.
//
// Lines on its standard input act as a user does: "invoke ID KEY" invokes the action
// KEY of notice ID, and "close ID" closes that notice as dismissed, whether or not the
// notice offered the action or is still kept.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>
#include <QSocketNotifier>
#include <QVariantMap>

#include <cstdio>

#include <unistd.h>

namespace {

const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

class Notifications : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

 public:
  Notifications(QDBusConnection bus, bool actions) : bus_(std::move(bus)), actions_(actions) {}

  // ActionInvoked for the notice `id`, as a click on its action `key` sends it.
  void invoke(uint id, const QString& key) {
    QDBusMessage invoked =
        QDBusMessage::createSignal(kPath, kInterface, QStringLiteral("ActionInvoked"));
    invoked << id << key;
    bus_.send(invoked);
  }
  // NotificationClosed for the notice `id`, as the user dismissing it sends it.
  void close(uint id) {
    QDBusMessage closed =
        QDBusMessage::createSignal(kPath, kInterface, QStringLiteral("NotificationClosed"));
    closed << id << uint{2};  // dismissed by the user
    bus_.send(closed);
  }

 public slots:
  uint Notify(const QString& appName, uint replacesId, const QString& appIcon,
              const QString& summary, const QString& body, const QStringList& actions,
              const QVariantMap& hints, int expireTimeout) {
    const uint id = ++lastId_;
    QJsonObject line{
        {QStringLiteral("id"), static_cast<qint64>(id)},
        {QStringLiteral("app_name"), appName},
        {QStringLiteral("replaces_id"), static_cast<qint64>(replacesId)},
        {QStringLiteral("app_icon"), appIcon},
        {QStringLiteral("summary"), summary},
        {QStringLiteral("body"), body},
        {QStringLiteral("actions"), actions.size()},
        {QStringLiteral("action_list"), QJsonArray::fromStringList(actions)},
        {QStringLiteral("desktop_entry"), hints.value(QStringLiteral("desktop-entry")).toString()},
        {QStringLiteral("urgency"), hints.value(QStringLiteral("urgency")).toInt()},
        {QStringLiteral("urgency_type"),
         QString::fromLatin1(hints.value(QStringLiteral("urgency")).metaType().name())},
        {QStringLiteral("expire_timeout"), expireTimeout},
    };
    std::printf("%s\n", QJsonDocument(line).toJson(QJsonDocument::Compact).constData());
    std::fflush(stdout);
    return id;
  }
  QStringList GetCapabilities() {
    if (actions_) return {QStringLiteral("body"), QStringLiteral("actions")};
    return {QStringLiteral("body")};
  }

 private:
  QDBusConnection bus_;
  bool actions_;
  uint lastId_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: fake_notification_service BUS-ADDRESS [actions]\n");
    return 2;
  }
  const QByteArray mode = argc == 3 ? QByteArray(argv[2]) : QByteArray();
  QDBusConnection bus =
      QDBusConnection::connectToBus(QString::fromLocal8Bit(argv[1]), QStringLiteral("fake"));
  Notifications service(bus, mode == "actions");
  if (!bus.isConnected() || !bus.registerObject(kPath, &service, QDBusConnection::ExportAllSlots) ||
      !bus.registerService(QStringLiteral("org.freedesktop.Notifications"))) {
    std::fprintf(stderr, "cannot serve: %s\n", qPrintable(bus.lastError().message()));
    return 1;
  }
  // Read as it comes, unbuffered: a buffered read would keep lines the notifier is not
  // told of again.
  QSocketNotifier commands(STDIN_FILENO, QSocketNotifier::Read);
  QByteArray pending;
  QObject::connect(&commands, &QSocketNotifier::activated, &service, [&] {
    char chunk[256];
    const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
    if (n <= 0) {
      commands.setEnabled(false);
      return;
    }
    pending.append(chunk, n);
    for (qsizetype end; (end = pending.indexOf('\n')) >= 0; pending.remove(0, end + 1)) {
      const QList<QByteArray> words = pending.left(end).trimmed().split(' ');
      if (words.size() == 3 && words[0] == "invoke")
        service.invoke(words[1].toUInt(), QString::fromUtf8(words[2]));
      else if (words.size() == 2 && words[0] == "close")
        service.close(words[1].toUInt());
    }
  });
  std::printf("ready\n");
  std::fflush(stdout);
  return QCoreApplication::exec();
}

#include "fake_notification_service.moc"
