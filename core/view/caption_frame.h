#pragma once

#include "core/view/fitted_caption.h"
#include "core/view/fitted_text.h"

#include <QFrame>

namespace vemra {

// A frame of the layouts: its background, an etched border whose top line runs
// through the middle of the caption, and the caption near the left, fitted into the
// frame like a label's (see fitted_text.h). Controls inside it are its children, placed
// relative to its outer corner.
class CaptionFrame : public QFrame {
 public:
  explicit CaptionFrame(QWidget* parent);

  const QString& caption() const { return caption_.text(); }
  void setCaption(const QString& caption);
  void setColours(QColor foreground, QColor background);

  // Where the caption's box lies, and what the last paint drew, for tests.
  QRect captionBox() const;
  FittedText fitted();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const FittedText& fittedNow();

  FittedCaption caption_{TextAlign::Left};
};

}  // namespace vemra
