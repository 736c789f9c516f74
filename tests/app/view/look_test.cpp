#include "app/view/look.h"
#include "core/view/fonts.h"
#include "main_window/main_layout.h"
#include "tests/support/printers.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QMenuBar>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include <gtest/gtest.h>

namespace vemra {
namespace {

TEST(Look, IsFusionWithTheProgramsOwnLightPalette) {
  // The program's style wraps Fusion in a proxy, so the name is asked of the base style.
  auto* style = qobject_cast<QProxyStyle*>(QApplication::style());
  ASSERT_TRUE(style);
  EXPECT_EQ(style->baseStyle()->name().toLower(), "fusion");
  const QPalette p = QApplication::palette();
  EXPECT_EQ(p, lookPalette());
  // Fixed colours as well as lookPalette(), so that a dark palette fails even if both sides agree
  // on it. Lightness runs from 0 to 255.
  EXPECT_EQ(p.color(QPalette::WindowText), QColor(Qt::black));
  EXPECT_EQ(p.color(QPalette::Text), QColor(Qt::black));
  EXPECT_GT(p.color(QPalette::Window).lightness(), 200);
  EXPECT_GT(p.color(QPalette::Base).lightness(), 200);
}

TEST(Look, MapsEveryFaceTheLayoutsNameToItsStandIn) {
  const QStringList installed = QFontDatabase::families();
  for (const FontSubstitution& s : fontSubstitutions()) {
    const QString face = QString::fromUtf16(s.face);
    SCOPED_TRACE(face.toStdString());
    // Fatal, since front() on an empty list is undefined.
    ASSERT_FALSE(s.standIns.empty());
    const QString first = QString::fromLatin1(s.standIns.front());
    EXPECT_TRUE(installed.contains(first)) << "not installed: " << first.toStdString();
    // QFontInfo tells the font really matched; QFont::family() would only repeat the name asked
    // for.
    EXPECT_EQ(QFontInfo(QFont(face, 12)).family(), first);
  }
  // Qt keeps the names in lower case.
  EXPECT_EQ(QFont::substitutes(QStringLiteral("ＭＳ Ｐゴシック")),
            (QStringList{"ipapgothic", "noto sans cjk jp"}));
  // Every face any layout row names is in the table.
  for (const layout::Row& row : layout::mainWindow()) {
    // A row may name no family; there is nothing to look up then.
    if (!row.font.family) continue;
    const QString face = QString::fromUtf16(row.font.family);
    EXPECT_FALSE(QFont::substitutes(face).isEmpty()) << face.toStdString();
  }
  EXPECT_EQ(QFontInfo(QApplication::font()).family(), "IPAPGothic");
}

TEST(Look, ReadsTheStandardButtonsInJapanese) {
  QMessageBox box;
  box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Retry);
  EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), "キャンセル");
  EXPECT_EQ(box.button(QMessageBox::Retry)->text(), "再試行");
  EXPECT_EQ(box.button(QMessageBox::Ok)->text(), "OK");
}

// The menu bar's extension button gets its icon when it draws, and the icon is
// Fusion's own.
TEST(Look, TheMenuBarsExtensionIconIsFusionsLoadedWhenDrawn) {
  // Qt makes the extension button together with the bar, so it is found without showing anything.
  QMenuBar bar;
  auto* button = bar.findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
  ASSERT_TRUE(button);
  ASSERT_FALSE(button->icon().isNull());
  // Goes beneath the proxy, to compare its icons with those Fusion gives by itself.
  const QStyle* fusion = qobject_cast<QProxyStyle*>(QApplication::style())->baseStyle();
  for (QStyle::StandardPixmap which :
       {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
    const QIcon lazy = QApplication::style()->standardIcon(which);
    const QIcon own = fusion->standardIcon(which);
    EXPECT_EQ(lazy.actualSize(QSize(16, 16)), own.actualSize(QSize(16, 16)));
    // QIcon has no equality, so the drawn pixels are compared, also at a device pixel ratio of 2,
    // where 16 by 16 becomes 32 by 32 pixels.
    EXPECT_EQ(lazy.pixmap(16).toImage(), own.pixmap(16).toImage());
    EXPECT_EQ(lazy.pixmap(QSize(16, 16), 2.0).toImage(), own.pixmap(QSize(16, 16), 2.0).toImage());
  }
  EXPECT_EQ(button->icon().pixmap(16).toImage(),
            fusion->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton).pixmap(16).toImage());
}

}  // namespace
}  // namespace vemra
