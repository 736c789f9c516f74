#include "app/view/status_bus.h"

#include "app/program.h"
#include "app/status_text.h"
#include "app/view/application.h"
#include "platform/application_id.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusServiceWatcher>

#include <cstdio>

namespace vemra {
namespace {

const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

QVariantMap nextMap(const std::optional<NextTime>& next) {
  if (!next) return {};
  return {{QStringLiteral("Slot"), next->slot},
          {QStringLiteral("Name"), next->name},
          {QStringLiteral("IsEnd"), next->isEnd},
          {QStringLiteral("Time"), next->time},
          {QStringLiteral("MinutesLeft"), next->minutesLeft}};
}

QList<QVariantMap> timesList(const std::vector<SlotTimes>& times) {
  QList<QVariantMap> list;
  for (const SlotTimes& s : times)
    list << QVariantMap{{QStringLiteral("Slot"), s.slot},
                        {QStringLiteral("Name"), s.name},
                        {QStringLiteral("Start"), s.start},
                        {QStringLiteral("End"), s.end},
                        {QStringLiteral("Ended"), s.ended}};
  return list;
}

// A value as the bus hands it over: a structured one still marshalled, or already
// taken apart (the properties read by a call of the same process).
template <typename T>
T unmarshalled(const QVariant& value) {
  if (value.canConvert<QDBusArgument>()) return qdbus_cast<T>(value.value<QDBusArgument>());
  return value.value<T>();
}

void registerTypes() { qDBusRegisterMetaType<QList<QVariantMap>>(); }

}  // namespace

QString statusServiceName() { return QString::fromLatin1(kApplicationId); }
QString statusPath() {
  return QLatin1Char('/') + statusServiceName().replace(QLatin1Char('.'), QLatin1Char('/')) +
         QStringLiteral("/Status");
}
QString statusInterface() {
  return QString::fromLatin1(kApplicationId) + QStringLiteral(".Status");
}

StatusService::StatusService(ProgramModel& program) {
  registerTypes();
  program.afterEachTick([this, &program](const Moment&) { update(program.dayAfterTick()); });
}

StatusService::StatusService(Application& app) : app_(&app) {
  registerTypes();
  ProgramModel& program = app.program();
  program.afterEachTick([this, &program](const Moment&) { take(program.dayAfterTick()); });
  handOverKey_ = app.onHandOver([this] { send(); });
}

StatusService::~StatusService() {
  if (app_) app_->dropHandOver(handOverKey_);
}

void StatusService::publish(QDBusConnection bus) {
  if (!bus.isConnected()) return;
  busName_ = bus.name();
  bus.registerObject(statusPath(), this,
                     QDBusConnection::ExportAllProperties | QDBusConnection::ExportAllSignals);
  // RequestName without waiting: a bus daemon that is slow to answer never holds the
  // clock. Not queued: a second Vemra of the session leaves the name to the first.
  QDBusMessage request = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
      QStringLiteral("org.freedesktop.DBus"), QStringLiteral("RequestName"));
  request << statusServiceName() << uint{4};  // DBUS_NAME_FLAG_DO_NOT_QUEUE
  bus.send(request);
}

QVariantMap StatusService::nextTime() const { return nextMap(day_.next); }

QList<QVariantMap> StatusService::slotTimes() const { return timesList(day_.slotTimes); }

void StatusService::update(const DayState& day) {
  take(day);
  send();
}

void StatusService::take(const DayState& day) {
  if (day == day_) return;
  day_ = day;
  Outgoing out{nextTime(), slotTimes(), day_.hasDay, std::nullopt};
  if (!busName_.isEmpty()) {
    QDBusMessage properties = QDBusMessage::createSignal(statusPath(), kPropertiesInterface,
                                                         QStringLiteral("PropertiesChanged"));
    properties << statusInterface()
               << QVariantMap{{QStringLiteral("Next"), out.next},
                              {QStringLiteral("Slots"), QVariant::fromValue(out.slotTimes)},
                              {QStringLiteral("HasDay"), out.hasDay}}
               << QStringList();
    out.properties = std::move(properties);
  }
  outgoing_ = std::move(out);
}

void StatusService::send() {
  if (!outgoing_) return;
  const Outgoing out = std::move(*outgoing_);
  outgoing_.reset();
  emit Changed(out.next, out.slotTimes, out.hasDay);
  if (out.properties) QDBusConnection(busName_).send(*out.properties);
}

DayState dayFromBus(const QVariant& next, const QVariant& times, const QVariant& hasDay) {
  DayState day;
  day.hasDay = hasDay.toBool();
  const QVariantMap n = unmarshalled<QVariantMap>(next);
  if (!n.isEmpty())
    day.next = NextTime{
        n.value(QStringLiteral("Slot")).toInt(), n.value(QStringLiteral("Name")).toString(),
        n.value(QStringLiteral("IsEnd")).toBool(), n.value(QStringLiteral("Time")).toString(),
        n.value(QStringLiteral("MinutesLeft")).toInt()};
  for (const QVariantMap& s : unmarshalled<QList<QVariantMap>>(times))
    day.slotTimes.push_back(SlotTimes{
        s.value(QStringLiteral("Slot")).toInt(), s.value(QStringLiteral("Name")).toString(),
        s.value(QStringLiteral("Start")).toString(), s.value(QStringLiteral("End")).toString(),
        s.value(QStringLiteral("Ended")).toBool()});
  return day;
}

StatusClient::StatusClient(QDBusConnection bus, std::function<void(const QString&)> print,
                           bool json)
    : bus_(std::move(bus)), print_(std::move(print)), json_(json) {
  registerTypes();
}

std::optional<DayState> StatusClient::ask(int timeoutMs) {
  if (!bus_.isConnected()) return std::nullopt;
  QDBusMessage call = QDBusMessage::createMethodCall(
      statusServiceName(), statusPath(), kPropertiesInterface, QStringLiteral("GetAll"));
  call << statusInterface();
  const QDBusMessage reply = bus_.call(call, QDBus::BlockWithGui, timeoutMs);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
    return std::nullopt;
  const QVariantMap all = unmarshalled<QVariantMap>(reply.arguments().first());
  if (!all.contains(QStringLiteral("HasDay"))) return std::nullopt;
  return dayFromBus(all.value(QStringLiteral("Next")), all.value(QStringLiteral("Slots")),
                    all.value(QStringLiteral("HasDay")));
}

int StatusClient::printOnce() {
  const std::optional<DayState> day = ask();
  show(day);
  return day ? 0 : kNoVemraExitStatus;
}

bool StatusClient::follow() {
  if (!bus_.isConnected()) {
    show(std::nullopt);
    return false;
  }
  // Listening first, then asking: a change between the two is not lost.
  auto* watcher = new QDBusServiceWatcher(statusServiceName(), bus_,
                                          QDBusServiceWatcher::WatchForOwnerChange, this);
  QObject::connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
                   &StatusClient::ownerChanged);
  bus_.connect(statusServiceName(), statusPath(), statusInterface(), QStringLiteral("Changed"),
               this, SLOT(changed(QDBusMessage)));
  show(ask());
  return true;
}

void StatusClient::changed(const QDBusMessage& message) {
  const QList<QVariant> args = message.arguments();
  if (args.size() != 3) return;
  show(dayFromBus(args.at(0), args.at(1), args.at(2)));
}

void StatusClient::ownerChanged(const QString&, const QString&, const QString& newOwner) {
  // Gone: the line says so. Back: its day, asked at once rather than at its next change.
  show(newOwner.isEmpty() ? std::nullopt : ask());
}

void StatusClient::show(const std::optional<DayState>& day) {
  const QString line = statusLine(day, json_ ? StatusForm::Json : StatusForm::Text);
  if (shown_ == line) return;
  shown_ = line;
  print_(line);
}

int runStatus(int& argc, char** argv, bool json, bool follow) {
  QCoreApplication app(argc, argv);
  // A panel reads each line as it comes: every line is flushed.
  StatusClient client(
      QDBusConnection::sessionBus(),
      [](const QString& line) {
        std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
        std::fflush(stdout);
      },
      json);
  if (!follow) return client.printOnce();
  // Without a session bus no Vemra can ever answer: nothing to wait for.
  if (!client.follow()) return kNoVemraExitStatus;
  return QCoreApplication::exec();
}

}  // namespace vemra
