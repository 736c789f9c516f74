#pragma once

#include <QUrl>

// Opening a meeting link in the user's browser.
//
// A meeting link reaches another machine on the user's action: it is opened only when
// the user asks, never written to a log or printed, and only when it passes
// isOpenableLink. That check is made here, in LinkOpener::open, the one way into every
// opener, so that no caller and no implementation can open a link that fails it.
namespace vemra {

// Whether a link may be opened as a meeting link: valid, https, with a host and without
// user info. The link found in an event always is; a link read back from elsewhere (a
// child process's answer, a setting) is checked again before it is opened.
bool isOpenableLink(const QUrl& link);

class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  // Asks the desktop to open `link` if it passes isOpenableLink; returns whether the
  // desktop took it (false for a link refused here).
  bool open(const QUrl& link) { return isOpenableLink(link) && openChecked(link); }

 private:
  // The implementation's own step, given only links that passed the check.
  virtual bool openChecked(const QUrl& link) = 0;
};

// For a program without a desktop to open links: nothing is opened.
class NoLinkOpener final : public LinkOpener {
 private:
  bool openChecked(const QUrl&) override { return false; }
};

}  // namespace vemra
