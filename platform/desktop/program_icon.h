#pragma once

#include <QIcon>

namespace vemra {

// The program's icon for its windows: the installed theme icon named by the application id where
// the desktop has it, otherwise the same drawings built into the program, so that the title bar and
// the task bar show it even when run from the build folder.
QIcon programIcon();

}  // namespace vemra
