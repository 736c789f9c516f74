/*
 * Delivers text to a widget as one input method commit, handled before the call returns.
 */
#include "tests/support/input_method.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QWidget>

namespace vemra::test {

void commitText(QWidget* widget, const QString& text) {
  QInputMethodEvent event;
  event.setCommitString(text);
  QCoreApplication::sendEvent(widget, &event);
}

}  // namespace vemra::test
