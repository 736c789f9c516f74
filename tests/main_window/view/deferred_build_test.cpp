// The main window built in two steps: what the window shows at start-up first, the
// rest when asked (the application asks once the window has been painted), or before
// any push that would show some of it.
#include "core/view/caption_label.h"
#include "core/view/twips.h"
#include "main_window/main_layout.h"
#include "main_window/main_window.h"
#include "main_window/view/main_window_view.h"

#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

namespace vemra {
namespace {

QStringList builtRows(QWidget* window) {
  QStringList names;
  for (const layout::Row& row : layout::mainWindow()) {
    const QString name = QString::fromUtf16(row.name);
    if (window->findChild<QWidget*>(name)) names << name;
  }
  return names;
}

// The widgets directly inside `parent`, back to front.
QStringList stacking(const QWidget* parent) {
  QStringList names;
  for (const QObject* child : parent->children())
    if (child->isWidgetType()) names << child->objectName();
  return names;
}

class DeferredBuild : public ::testing::Test {
 protected:
  MainWindowModel model;
  MainWindowView view{model, MainWindowView::Build::OnScreenFirst};
};

TEST_F(DeferredBuild, BuildsWhatTheStartUpWindowShowsThenTheRestAsTheWholeBuildWould) {
  view.push();
  // The clock band with its shown clock labels, and the slot area's backdrop and
  // warning panel, whose top edge is the client area's last pixel row.
  EXPECT_EQ(builtRows(view.widget()),
            (QStringList{"Label1", "Fra1", "LD(0)", "LT(1)", "BBB", "TAK"}));
  EXPECT_FALSE(view.isComplete());

  // Changes to what is not built yet wait in the model.
  model.label(u"La11").setCaption(QStringLiteral("1:05:30"));
  model.label(u"TAKU").setCaption(QStringLiteral("変更"));
  view.push();
  EXPECT_EQ(view.widget()->findChild<QWidget*>(QStringLiteral("La11")), nullptr);

  view.completeBuild();
  EXPECT_TRUE(view.isComplete());
  MainWindowModel wholeModel;
  MainWindowView whole{wholeModel};
  whole.push();  // shown too, as the view under test is
  EXPECT_EQ(builtRows(view.widget()), builtRows(whole.widget()));
  for (const QString& frame : {QStringLiteral("client"), QStringLiteral("Fra1"),
                               QStringLiteral("Fr2"), QStringLiteral("TAK"), QStringLiteral("Fo")})
    EXPECT_EQ(stacking(view.widget()->findChild<QWidget*>(frame)),
              stacking(whole.widget()->findChild<QWidget*>(frame)))
        << frame.toStdString();
  auto* la11 = view.widget()->findChild<CaptionLabel*>(QStringLiteral("La11"));
  ASSERT_TRUE(la11);
  EXPECT_EQ(la11->text(), "1:05:30");
  EXPECT_EQ(view.widget()->findChild<CaptionLabel*>(QStringLiteral("TAKU"))->text(), "変更");
  EXPECT_FALSE(
      view.widget()->findChild<QWidget*>(QStringLiteral("Fr2"))->isVisibleTo(view.widget()));
  EXPECT_TRUE(
      view.widget()->findChild<QWidget*>(QStringLiteral("Fr5"))->isVisibleTo(view.widget()));
  // Nothing left to build: no widget is made twice.
  view.completeBuild();
  EXPECT_EQ(view.widget()->findChildren<QWidget*>().size(),
            whole.widget()->findChildren<QWidget*>().size());
}

struct ShowCase {
  const char* name;
  void (*change)(MainWindowModel&);
  const char* shown;  // the widget the change brings on screen
};

class DeferredBuildShows : public DeferredBuild, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(DeferredBuildShows, APushThatWouldShowAnUnbuiltWidgetBuildsEverythingFirst) {
  view.push();
  GetParam().change(model);
  view.push();
  EXPECT_TRUE(view.isComplete());
  QWidget* shown = view.widget()->findChild<QWidget*>(QString::fromLatin1(GetParam().shown));
  ASSERT_TRUE(shown);
  EXPECT_TRUE(shown->isVisibleTo(view.widget()));
}

INSTANTIATE_TEST_SUITE_P(Cases, DeferredBuildShows,
                         ::testing::Values(
                             // The date in Japanese: the band's other date label.
                             ShowCase{"JapaneseDate",
                                      [](MainWindowModel& m) {
                                        m.label(u"LD(0)").setVisible(false);
                                        m.label(u"LD(1)").setVisible(true);
                                      },
                                      "LD(1)"},
                             // A day of one slot: the window grows over slot 1's frame.
                             ShowCase{"OneSlot",
                                      [](MainWindowModel& m) {
                                        m.window().setOuterHeight(3150);
                                        m.label(u"TAK").setVisible(false);
                                        m.label(u"Fr1").setVisible(true);
                                      },
                                      "L1"},
                             // The record bar over the clock frame.
                             ShowCase{"RecordBar",
                                      [](MainWindowModel& m) { m.label(u"Fo").setVisible(true); },
                                      "NextRecord"}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace vemra
