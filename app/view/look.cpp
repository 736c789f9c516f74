#include "app/view/look.h"

#include "app/main_layout.h"
#include "app/view/fonts.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QStyleFactory>
#include <QTranslator>

namespace vemra {
namespace {

// Menus and message boxes: the mapped gothic at a size that reads well at 96 DPI.
constexpr double kApplicationPoints = 10;

}  // namespace

QPalette lookPalette() {
  const QColor face(0xF0, 0xF0, 0xF0);
  const QColor black(Qt::black);
  const QColor white(Qt::white);
  // windowText, button, light, dark, mid, text, brightText, base, window
  QPalette p(black, face, white, QColor(0xA0, 0xA0, 0xA0), QColor(0xC8, 0xC8, 0xC8), black, white,
             white, face);
  p.setColor(QPalette::Midlight, QColor(0xE3, 0xE3, 0xE3));
  p.setColor(QPalette::Shadow, QColor(0x69, 0x69, 0x69));
  p.setColor(QPalette::AlternateBase, QColor(0xF7, 0xF7, 0xF7));
  p.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xDC));
  p.setColor(QPalette::ToolTipText, black);
  p.setColor(QPalette::PlaceholderText, QColor(0x78, 0x78, 0x78));
  p.setColor(QPalette::Highlight, QColor(0x00, 0x78, 0xD7));
  p.setColor(QPalette::HighlightedText, white);
  p.setColor(QPalette::Link, QColor(0x00, 0x00, 0xFF));
  p.setColor(QPalette::LinkVisited, QColor(0x80, 0x00, 0x80));
  const QColor greyed(0x78, 0x78, 0x78);
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    p.setColor(QPalette::Disabled, role, greyed);
  p.setColor(QPalette::Disabled, QPalette::Base, face);
  p.setColor(QPalette::Disabled, QPalette::Highlight, QColor(0xA0, 0xA0, 0xA0));
  return p;
}

void applyLook(QApplication& app) {
  installFontSubstitutions();
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  QApplication::setPalette(lookPalette());
  QFont font = layoutFont(layout::Font{layout::kMainFont.family, kApplicationPoints, false, false},
                          layout::kMainFont);
  QApplication::setFont(font);

  // Owned by the application; a second call finds it installed already.
  if (!app.findChild<QTranslator*>(QStringLiteral("vemra-qtbase"))) {
    auto* translator = new QTranslator(&app);
    translator->setObjectName(QStringLiteral("vemra-qtbase"));
    if (translator->load(QStringLiteral("qtbase_ja"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
      QApplication::installTranslator(translator);
  }
}

}  // namespace vemra
