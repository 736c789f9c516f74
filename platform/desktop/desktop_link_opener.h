#pragma once

#include "platform/link_opener.h"

namespace vemra {

// Opens a link with the desktop's handler for https (the user's browser, or the
// meeting service's own program where it has claimed the link), through
// QDesktopServices::openUrl. The link is not logged, and a failure is not reported
// beyond the result: it would have to name the address.
class DesktopLinkOpener final : public LinkOpener {
 private:
  bool openChecked(const QUrl& link) override;
};

}  // namespace vemra
