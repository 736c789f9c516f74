/*
 * Gathers the built-in PNG sizes into one icon, which serves as the theme lookup's fallback.
 */
#include "platform/desktop/program_icon.h"

#include "platform/application_id.h"

namespace vemra {

QIcon programIcon() {
  QIcon builtIn;
  // For example, 16 adds :/vemra/icons/16.png as the 16x16 image.
  for (int size : {16, 24, 32, 48, 64, 128, 256})
    builtIn.addFile(QStringLiteral(":/vemra/icons/%1.png").arg(size), QSize(size, size));
  return QIcon::fromTheme(QString::fromLatin1(kApplicationId), builtIn);
}

}  // namespace vemra
