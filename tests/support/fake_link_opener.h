#pragma once

#include "platform/link_opener.h"

#include <QUrl>

#include <vector>

namespace vemra::test {

// Records the links it was given to open: those that passed the check every opener
// makes. Opens nothing.
class FakeLinkOpener final : public LinkOpener {
 public:
  std::vector<QUrl> opened;

 private:
  bool openChecked(const QUrl& link) override {
    opened.push_back(link);
    return true;
  }
};

}  // namespace vemra::test
