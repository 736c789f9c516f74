#pragma once

#include "core/view/fitted_caption.h"
#include "core/view/fitted_text.h"

#include <QString>
#include <QWidget>

#include <optional>

namespace vemra {

// A label of the layouts: a caption drawn so that its ink stays inside the box (see
// fitted_text.h), opaque or transparent, left-aligned or centred, or sized to its
// text. Assistive software reads it as a label named by its caption.
//
// A caption that changes only some of its glyphs in place (a clock's or a countdown's
// digits) repaints only their ink: QLabel repaints its whole box on every new text,
// which is why this label keeps its caption itself.
class CaptionLabel : public QWidget {
  Q_OBJECT

 public:
  CaptionLabel(TextAlign align, bool autoSize, QWidget* parent);

  const QString& text() const { return caption_.text(); }
  void setCaption(const QString& caption);
  // Opaque labels paint their background; transparent ones show what lies behind.
  void setColours(QColor foreground, std::optional<QColor> background);

  // What the last paint drew, for tests: the fitted font and the ink's box.
  FittedText fitted();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void refit();
  const FittedText& fittedNow();

  FittedCaption caption_;
  bool autoSize_;
};

// Places a widget of fixed box at `rect`, its minimum and maximum size held at the
// box's: a caption change then relayouts nothing (QWidget::updateGeometry posts its
// parent a layout request, and wakes the event loop, for every text change of a label
// whose size may vary), and the box stays where the layout puts it.
void placeHeld(QWidget& widget, const QRect& rect);

}  // namespace vemra
