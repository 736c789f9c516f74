#include "app/view/look.h"

#include "core/view/fonts.h"
#include "main_window/main_layout.h"

#include <QApplication>
#include <QIconEngine>
#include <QLibraryInfo>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTranslator>

#include <optional>

namespace vemra {
namespace {

// Menus and message boxes: the mapped gothic at a size that reads well at 96 DPI.
constexpr double kApplicationPoints = 10;

// A standard icon that loads its drawing when first drawn or measured.
class LazyStandardIcon : public QIconEngine {
 public:
  LazyStandardIcon(QStyle* style, QStyle::StandardPixmap which) : style_(style), which_(which) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return icon().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                       qreal scale) override {
    return icon().pixmap(size, scale, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return icon().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return icon().availableSizes(mode, state);
  }
  QIconEngine* clone() const override { return new LazyStandardIcon(*this); }
  // Unloaded, it is still an icon: asking must not load it.
  bool isNull() override { return false; }

 private:
  const QIcon& icon() {
    if (!loaded_) {
      // The style may have been replaced since; the application's current one draws.
      QStyle* style = style_ ? style_.data() : QApplication::style();
      loaded_ = style->standardIcon(which_);
    }
    return *loaded_;
  }

  QPointer<QStyle> style_;
  QStyle::StandardPixmap which_;
  std::optional<QIcon> loaded_;
};

// Fusion, with the menu bar's extension button icon loaded when the button is first
// shown: the menu bar makes that button (seen only when the menus do not fit) as the
// window is built, and its drawing is the first image the program reads, which
// loads every image format plugin installed, a few milliseconds before the window
// could be shown.
class LookStyle : public QProxyStyle {
 public:
  explicit LookStyle(QStyle* fusion) : QProxyStyle(fusion) {}

  QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                     const QWidget* widget) const override {
    if (which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton)
      return QIcon(new LazyStandardIcon(baseStyle(), which));
    return QProxyStyle::standardIcon(which, option, widget);
  }
};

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
  QApplication::setStyle(new LookStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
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
