#pragma once

#include "core/view/fitted_text.h"

#include <QFrame>

#include <optional>

namespace vemra {

// A frame of the layouts: its background, an etched border whose top line runs
// through the middle of the caption, and the caption near the left, fitted into the
// frame like a label's (see fitted_text.h). Controls inside it are its children, placed
// relative to its outer corner.
class CaptionFrame : public QFrame {
 public:
  explicit CaptionFrame(QWidget* parent);

  const QString& caption() const { return caption_; }
  void setCaption(const QString& caption);
  void setColours(QColor foreground, QColor background);

  // Where the caption's box lies, and what the last paint drew, for tests.
  QRect captionBox() const;
  FittedText fitted();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QString caption_;
  TextFitter fitter_;
  std::optional<FittedText> fitted_;
  qreal fittedRatio_ = 0;
};

}  // namespace vemra
