#include "platform/desktop/desktop_link_opener.h"

#include <QDesktopServices>

namespace vemra {

bool DesktopLinkOpener::openChecked(const QUrl& link) { return QDesktopServices::openUrl(link); }

}  // namespace vemra
