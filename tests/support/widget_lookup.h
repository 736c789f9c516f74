#pragma once

#include <QWidget>

#include <gtest/gtest.h>

namespace vemra::test {

// The child of `root` with the given object name (a control's name), or a test
// failure naming the missing control.
template <typename T = QWidget>
T* findWidget(const QObject* root, const QString& name) {
  T* found = root->findChild<T*>(name);
  if (!found) ADD_FAILURE() << "no widget named \"" << name.toStdString() << "\"";
  return found;
}

}  // namespace vemra::test
