#pragma once

#include <QString>

class QWidget;

namespace vemra::test {

// Types `text` into a widget as an input method commits it, so that Japanese and
// full-width text arrive as a user's would (QTest::keyClicks sends Latin-1 only).
void commitText(QWidget* widget, const QString& text);

}  // namespace vemra::test
