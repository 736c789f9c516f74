// A bare Qt program that rewrites 30 labels from a precise single-shot timer set
// just after the start of each second: the floor of the clock's scheduling, for the
// idle measurement to compare against.
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QTime>
#include <QTimer>
#include <QWidget>

#include <vector>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QWidget window;
  auto* grid = new QGridLayout(&window);
  std::vector<QLabel*> labels;
  for (int i = 0; i < 30; ++i) {
    labels.push_back(new QLabel(&window));
    grid->addWidget(labels.back(), i / 3, i % 3);
  }
  window.show();
  QTimer timer;
  timer.setSingleShot(true);
  timer.setTimerType(Qt::PreciseTimer);
  auto update = [&] {
    const QTime now = QTime::currentTime();
    const QString text = now.toString(QStringLiteral("hh:mm:ss"));
    for (QLabel* l : labels) l->setText(text);
    timer.start(1000 - now.msec() + 1);
  };
  QObject::connect(&timer, &QTimer::timeout, update);
  update();
  return QApplication::exec();
}
