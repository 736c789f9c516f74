#include "platform/link_opener.h"

namespace vemra {

bool isOpenableLink(const QUrl& link) {
  return link.isValid() && link.scheme() == QLatin1String("https") && !link.host().isEmpty() &&
         link.userInfo().isEmpty();
}

}  // namespace vemra
