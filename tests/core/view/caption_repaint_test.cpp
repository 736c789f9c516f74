// A second's repaint of the captions that change every second, the clock and the
// countdowns, transparent over their frames as the main window lays them out: it
// leaves the pixels a whole drawing gives, and covers only the glyphs that changed.
// At whatever scale the run has: the suite runs these again at the scale factors of
// common screens, whole and fractional (see CMakeLists.txt).
#include "core/view/caption_frame.h"
#include "core/view/caption_label.h"
#include "core/view/fonts.h"
#include "core/view/twips.h"
#include "main_window/main_layout.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPixmap>
#include <QRegion>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace vemra {
namespace {

const layout::Row& row(const char16_t* name) {
  for (const layout::Row& r : layout::mainWindow())
    if (QStringView(r.name) == QStringView(name)) return r;
  std::abort();
}

// The area a widget's paints covered since the last look, in device-independent pixels.
class PaintedArea : public QObject {
 public:
  explicit PaintedArea(QWidget* widget) { widget->installEventFilter(this); }
  QRegion painted;
  int paints = 0;

  int area() const {
    int sum = 0;
    for (const QRect& r : painted) sum += r.width() * r.height();
    return sum;
  }
  void clear() {
    painted = QRegion();
    paints = 0;
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      painted += static_cast<QPaintEvent*>(event)->region();
      ++paints;
    }
    return false;
  }
};

// The clock band's frame with the 24-hour clock, and a slot's frame with its start
// countdown, each laid out as the main window has them; four times over, each copy a
// pixel further right and down, so that at a fractional scale the captions' pens fall
// on every fraction of a device pixel.
class CaptionRepaint : public ::testing::Test {
 protected:
  static constexpr int kCopies = 4;

  void SetUp() override {
    window.setAutoFillBackground(true);
    QPalette p = window.palette();
    p.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    window.setPalette(p);
    int top = 0;
    for (int k = 0; k < kCopies; ++k) {
      clocks.push_back(
          place(u"Fra1", u"LT(1)", QColor(0x00, 0x00, 0xFF), QColor(0x80, 0xC0, 0xFF), k, top));
      countdowns.push_back(
          place(u"Fr1", u"La1(1)", QColor(0x00, 0xFF, 0xFF), QColor(0x80, 0x00, 0x80), k, top));
    }
    window.resize(twipsToPixels(layout::kMainWidth) + kCopies, top);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    onScreen();
  }

  // A frame and its caption label, the frame's copy k below `top`.
  CaptionLabel* place(const char16_t* frameName, const char16_t* labelName, QColor background,
                      QColor foreground, int k, int& top) {
    const layout::Row& f = row(frameName);
    const layout::Row& l = row(labelName);
    auto* frame = new CaptionFrame(&window);
    frame->setFont(layoutFont(f.font, layout::kMainFont));
    frame->setColours(Qt::black, background);
    frame->setCaption(QString::fromUtf16(f.caption));
    QRect box = twipsToPixels(f.rect);
    box.moveTo(k, top + k);
    placeHeld(*frame, box);
    top = box.bottom() + 1;
    auto* label = new CaptionLabel(l.has(layout::kCentred) ? TextAlign::Centre : TextAlign::Left,
                                   false, frame);
    label->setFont(layoutFont(l.font, layout::kMainFont));
    label->setColours(foreground, std::nullopt);
    placeHeld(*label, twipsToPixels(l.rect));
    return label;
  }

  void show(const QString& clock, const QString& countdown) {
    for (CaptionLabel* l : clocks) l->setCaption(clock);
    for (CaptionLabel* l : countdowns) l->setCaption(countdown);
  }

  // The window as its backing store holds it, once every pending paint is done, in
  // device pixels.
  QImage onScreen() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QPaintDevice* device = window.backingStore()->paintDevice();
    if (device->devType() != QInternal::Image) return {};
    return static_cast<QImage*>(device)->convertToFormat(QImage::Format_RGB32);
  }
  QImage drawnAfresh() { return window.grab().toImage().convertToFormat(QImage::Format_RGB32); }

  QWidget window;
  std::vector<CaptionLabel*> clocks;
  std::vector<CaptionLabel*> countdowns;
};

// What the run's scale factor asks for is what the window got: a factor Qt did not
// take would leave the fractional runs at a whole scale.
TEST_F(CaptionRepaint, DrawsAtTheRunsScale) {
  const char* factor = std::getenv("QT_SCALE_FACTOR");
  EXPECT_DOUBLE_EQ(window.devicePixelRatioF(), factor ? std::atof(factor) : 1.0);
}

// The pixels in which two images differ, bounded.
QRect differing(const QImage& a, const QImage& b) {
  QRect d;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) d |= QRect(x, y, 1, 1);
  return d;
}

TEST_F(CaptionRepaint, LeavesWhatAWholeDrawingGives) {
  struct Second {
    const char* clock;
    const char* countdown;
  };
  const Second kSeconds[] = {
      {"08:59:58", "0:57:00"},  {"08:59:59", "0:56:59"},  {"09:00:00", "0:56:58"},
      {"09:00:01", "10:00:00"}, {"19:59:59", "9:59:59"},  {"20:00:00", "9:59:58"},
      {"21:11:11", "1:11:11"},  {"23:59:59", "-0:00:01"}, {"00:00:00", "-0:00:02"},
      {"00:00:00", ""},         {"01:47:36", "0:00:00"},
  };
  for (const Second& s : kSeconds) {
    SCOPED_TRACE(std::string(s.clock) + " " + s.countdown);
    show(QString::fromLatin1(s.clock), QString::fromLatin1(s.countdown));
    const QImage screen = onScreen();
    if (screen.isNull()) GTEST_SKIP() << "the backing store is not an image";
    const QImage whole = drawnAfresh();
    ASSERT_EQ(screen.size(), whole.size());
    const QRect d = differing(screen, whole);
    EXPECT_TRUE(d.isEmpty()) << "differs in device pixels " << d.x() << "," << d.y() << " "
                             << d.width() << "x" << d.height() << " at scale "
                             << window.devicePixelRatioF();
  }
}

// A second that changes one digit repaints that digit's place, at any scale: a small
// part of the caption, never its whole box.
TEST_F(CaptionRepaint, ASecondRepaintsOnlyTheDigitsThatChanged) {
  struct Change {
    const char* name;
    bool clock;
    const char* from;
    const char* to;
    int digits;  // how many glyphs change in place; 0 for the whole caption
  };
  const Change kChanges[] = {
      {"ClockLastDigit", true, "08:59:58", "08:59:59", 1},
      {"ClockThreeDigits", true, "08:58:59", "08:59:00", 3},
      {"CountdownLastDigit", false, "0:56:59", "0:56:58", 1},
      {"CountdownThreeDigits", false, "0:56:59", "0:57:00", 3},
      {"CountdownAGlyphMore", false, "9:59:59", "10:00:00", 0},
  };
  for (const Change& c : kChanges) {
    SCOPED_TRACE(c.name);
    const std::vector<CaptionLabel*>& labels = c.clock ? clocks : countdowns;
    for (CaptionLabel* label : labels) label->setCaption(QString::fromLatin1(c.from));
    onScreen();
    std::vector<std::unique_ptr<PaintedArea>> painted;
    for (CaptionLabel* label : labels) painted.push_back(std::make_unique<PaintedArea>(label));
    for (CaptionLabel* label : labels) label->setCaption(QString::fromLatin1(c.to));
    onScreen();
    for (size_t k = 0; k < labels.size(); ++k) {
      SCOPED_TRACE(k);
      const PaintedArea& p = *painted[k];
      const int box = labels[k]->width() * labels[k]->height();
      RecordProperty(std::string(c.name) + "_painted_" + std::to_string(k), p.area());
      ASSERT_EQ(p.paints, 1);
      if (c.digits == 0) {
        EXPECT_EQ(p.painted, QRegion(labels[k]->rect()));
        continue;
      }
      // A digit's place is about a sixth of the box; never more than a quarter.
      EXPECT_LE(p.area(), box * c.digits / 4) << "painted " << p.area() << " of " << box
                                              << " px at scale " << labels[k]->devicePixelRatioF();
      EXPECT_TRUE(labels[k]->fitted().ink.intersects(p.painted.boundingRect()));
    }
  }
  // A caption set again as it is repaints nothing.
  PaintedArea again(countdowns.front());
  countdowns.front()->setCaption(countdowns.front()->text());
  onScreen();
  EXPECT_EQ(again.paints, 0);
}

}  // namespace
}  // namespace vemra
