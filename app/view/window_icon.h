#pragma once

#include <QIcon>

namespace vemra {

// The main window's own icon: a clock face in the window's colours, drawn here so
// that the program needs no image files.
QIcon windowIcon();

}  // namespace vemra
