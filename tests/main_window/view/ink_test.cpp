// No caption is ever clipped: every label, given the longest texts it shows, keeps
// its ink off its edge columns and rows, in its own face, at the layout's size.
#include "core/view/caption_frame.h"
#include "core/view/caption_label.h"
#include "main_window/main_layout.h"
#include "tests/support/app_fixture.h"
#include "tests/support/case_name.h"

#include <QImage>
#include <QPixmap>

#include <cmath>
#include <functional>
#include <vector>

namespace vemra {
namespace {

// The pixels in which two grabs of a widget differ: the caption's ink.
QRect inkBetween(QImage blank, const QImage& drawn) {
  // A label sized to its text is smaller without it; its blank is one colour.
  if (blank.size() != drawn.size()) {
    const QRgb background = blank.pixel(0, 0);
    blank = QImage(drawn.size(), drawn.format());
    blank.fill(background);
  }
  QRect ink;
  for (int y = 0; y < drawn.height(); ++y)
    for (int x = 0; x < drawn.width(); ++x)
      if (blank.pixel(x, y) != drawn.pixel(x, y)) ink |= QRect(x, y, 1, 1);
  return ink;
}

QImage grabbed(QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_ARGB32); }

using Names = std::function<QStringList(MainWindowModel&)>;

struct InkCase {
  const char* name;
  Names controls;
  QStringList texts;  // empty: each control's start-up caption
};

QStringList slotNames(MainWindowModel& m, Label& (*role)(SlotControls&)) {
  QStringList names;
  for (int k = 1; k <= kSlotCount; ++k) names << role(m.slot(k)).name();
  return names;
}

QStringList countdowns(MainWindowModel& m) {
  return slotNames(m, [](SlotControls& s) -> Label& { return s.startCountdown; }) +
         slotNames(m, [](SlotControls& s) -> Label& { return s.endCountdown; });
}
QStringList hourCells(MainWindowModel& m) {
  return slotNames(m, [](SlotControls& s) -> Label& { return s.startHour; }) +
         slotNames(m, [](SlotControls& s) -> Label& { return s.endHour; });
}
QStringList minuteCells(MainWindowModel& m) {
  return slotNames(m, [](SlotControls& s) -> Label& { return s.startMinute; }) +
         slotNames(m, [](SlotControls& s) -> Label& { return s.endMinute; });
}
QStringList slotFrames(MainWindowModel& m) {
  return slotNames(m, [](SlotControls& s) -> Label& { return s.frame; });
}
// The labels whose captions never change: titles, units, marks, the warning's texts.
QStringList fixedCaptions(MainWindowModel& m) {
  const QStringList changing = countdowns(m) + hourCells(m) + minuteCells(m) +
                               QStringList{"LD(0)", "LD(1)", "LT(0)", "LT(1)", "tak1"};
  QStringList names;
  for (const layout::Row& row : layout::mainWindow()) {
    const QString name = QString::fromUtf16(row.name);
    if (row.kind == layout::Kind::Label && !changing.contains(name) && row.caption &&
        !QString::fromUtf16(row.caption).trimmed().isEmpty())
      names << name;
  }
  return names;
}

const InkCase kCases[] = {
    {"EnglishDate",
     [](MainWindowModel&) { return QStringList{"LD(0)"}; },
     {"2024/03/06(Wednesday)", "1998/09/30(Wednesday)", "2024/03/05(Tuesday)"}},
    {"JapaneseDate",
     [](MainWindowModel&) { return QStringList{"LD(1)"}; },
     {"2024年03月06日(水曜日)", "2024年12月28日(土曜日)"}},
    {"TwelveHourTime",
     [](MainWindowModel&) { return QStringList{"LT(0)"}; },
     {"12:30:00(AM)", "08:48:58(PM)"}},
    {"TwentyFourHourTime",
     [](MainWindowModel&) { return QStringList{"LT(1)"}; },
     {"23:59:59", "08:48:08", "00:00:00"}},
    {"Countdowns",
     countdowns,
     {"23:59:59", "25:10:00", "-0:05:00", "10:30:00", "1:05:30", "0:00:01"}},
    {"HourCells", hourCells, {"24", "23", "8"}},
    {"MinuteCells", minuteCells, {"59", "08", "00"}},
    {"WarningDate",
     [](MainWindowModel&) { return QStringList{"tak1"}; },
     {"2024/03/06", "8888/08/08"}},
    {"FixedCaptions", fixedCaptions, {}},
};

class Ink : public test::ViewFixture, public ::testing::WithParamInterface<InkCase> {
 protected:
  void SetUp() override {
    ViewFixture::SetUp();
    model.window().setOuterHeight(8000);
    view.push();
  }
  // Draws `text` into the label and checks its ink against the label's edges.
  void check(const QString& name, const QString& text) {
    SCOPED_TRACE((name + u' ' + text).toStdString());
    auto* label = widget<CaptionLabel>(name);
    ASSERT_TRUE(label);
    model.label(name).setCaption(QStringLiteral(" "));
    view.push();
    const QImage blank = grabbed(label);
    model.label(name).setCaption(text);
    view.push();
    const QImage drawn = grabbed(label);
    ASSERT_EQ(drawn.size(), label->size() * label->devicePixelRatio());
    const QRect ink = inkBetween(blank, drawn);
    ASSERT_FALSE(ink.isEmpty()) << "nothing drawn";
    const QRect inside = drawn.rect().adjusted(1, 1, -1, -1);
    EXPECT_TRUE(inside.contains(ink))
        << "ink " << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height()
        << " in " << drawn.width() << "x" << drawn.height();
    // Condensed or made smaller only just enough: the ink then nearly fills its room
    // (condensed for the widest text of its kind, "88:88:88", so within a few pixels).
    // The slack is in device-independent pixels (the suite also runs at a scale of 2).
    const FittedText fitted = label->fitted();
    const int slack = static_cast<int>(std::lround(2 * label->devicePixelRatioF()));
    if (fitted.font.stretch() > 0 && fitted.font.stretch() < 100) {
      EXPECT_GE(ink.width(), inside.width() * 9 / 10) << "stretch " << fitted.font.stretch();
    }
    if (fitted.font.pointSizeF() < label->font().pointSizeF()) {
      EXPECT_GE(ink.height(), inside.height() - slack) << "points " << fitted.font.pointSizeF();
    }
  }
};

TEST_P(Ink, StaysInsideTheLabel) {
  const QStringList names = GetParam().controls(model);
  ASSERT_FALSE(names.isEmpty());
  for (const QString& name : names) {
    const QStringList texts =
        GetParam().texts.isEmpty() ? QStringList{model.label(name).caption()} : GetParam().texts;
    for (const QString& text : texts) check(name, text);
  }
}

INSTANTIATE_TEST_SUITE_P(All, Ink, ::testing::ValuesIn(kCases), test::CaseName{});

// Frame captions: the slot names (fifteen characters at most) and "現在日時".
using FrameInk = test::ViewFixture;

TEST_F(FrameInk, StaysInsideTheCaptionBox) {
  model.window().setOuterHeight(8000);
  QStringList frames = slotFrames(model);
  frames << "Fra1";
  for (const QString& name : frames) {
    for (const QString& text :
         {QStringLiteral("ＷＷＷＷＷＷＷＷＷＷＷＷＷＷＷ"),
          QStringLiteral("打ち合わせ会議の準備と資料作成"), QStringLiteral("現在日時")}) {
      SCOPED_TRACE((name + u' ' + text).toStdString());
      auto* frame = widget<CaptionFrame>(name);
      ASSERT_TRUE(frame);
      model.label(name).setVisible(true);
      model.label(name).setCaption(QString());
      view.push();
      const QImage blank = grabbed(frame);
      model.label(name).setCaption(text);
      view.push();
      const QImage drawn = grabbed(frame);
      const QRect ink = inkBetween(blank, drawn);
      ASSERT_FALSE(ink.isEmpty());
      // The box in the grab's device pixels.
      const qreal ratio = frame->devicePixelRatioF();
      const QRect logical = frame->captionBox().adjusted(-2, 1, 2, -1);
      const QRect box(QPoint(static_cast<int>(std::floor(logical.left() * ratio)),
                             static_cast<int>(std::floor(logical.top() * ratio))),
                      QPoint(static_cast<int>(std::ceil((logical.right() + 1) * ratio)) - 1,
                             static_cast<int>(std::ceil((logical.bottom() + 1) * ratio)) - 1));
      EXPECT_TRUE(box.contains(ink))
          << "ink " << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
    }
  }
}

}  // namespace
}  // namespace vemra
