// A bare Qt program with a 10 ms timer that does nothing: what a plain Timer1 costs,
// for the idle measurement to compare against.
#include <QApplication>
#include <QLabel>
#include <QTimer>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QLabel window(QStringLiteral("10 ms"));
  window.resize(503, 87);
  window.show();
  QTimer timer;
  timer.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer, &QTimer::timeout, [] {});
  timer.start(10);
  return QApplication::exec();
}
