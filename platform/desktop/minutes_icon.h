#pragma once

#include <QIcon>
#include <QString>

namespace vemra {

// An icon of a few characters ("12", "2h") in white on a dark rounded square, drawn
// anew at every size and scale it is asked for, so that a tray of 16 px and one of
// 64 px at scale 2 both get crisp digits rather than a scaled picture.
QIcon minutesIcon(const QString& text);

}  // namespace vemra
