#pragma once

#include <QPalette>

class QApplication;

// The look of the program, the same on every desktop: the Fusion style, a palette
// of its own (a dark desktop theme would otherwise turn the black texts white), the
// mapped Japanese faces with the gothic as the application font, and Qt's Japanese
// translation for the standard buttons ("キャンセル", "再試行").
namespace vemra {

// Sets it all on `app`; the program and the widget tests call this once.
void applyLook(QApplication& app);

QPalette lookPalette();

}  // namespace vemra
