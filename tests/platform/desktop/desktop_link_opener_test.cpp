// The real opener with the desktop's handlers replaced by the test's own: what would
// have gone to the browser (or any other program) is recorded instead.
#include "platform/desktop/desktop_link_opener.h"

#include "tests/support/case_name.h"

#include <QDesktopServices>
#include <QObject>
#include <QUrl>

#include <gtest/gtest.h>

#include <vector>

namespace vemra {
namespace {

class Handler : public QObject {
  Q_OBJECT

 public:
  std::vector<QUrl> handed;

 public slots:
  void open(const QUrl& link) { handed.push_back(link); }
};

struct OpenCase {
  const char* name;
  const char* link;
  bool opened;
};

class DesktopLinkOpenerTest : public ::testing::TestWithParam<OpenCase> {
 protected:
  void SetUp() override {
    for (const char* scheme : kSchemes)
      QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &handler, "open");
  }
  void TearDown() override {
    for (const char* scheme : kSchemes)
      QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
  }

  // Every scheme a link in a calendar might carry: one that slipped past the check
  // would be seen here, not opened.
  static constexpr const char* kSchemes[] = {"https", "http", "file", "javascript", "zoommtg"};
  Handler handler;
};

TEST_P(DesktopLinkOpenerTest, OpensOnlyHttpsLinksWithAHostAndNoUserInfo) {
  const OpenCase& c = GetParam();
  const QUrl link(QString::fromUtf8(c.link));
  DesktopLinkOpener opener;
  EXPECT_EQ(opener.open(link), c.opened);
  const std::vector<QUrl> expected = c.opened ? std::vector<QUrl>{link} : std::vector<QUrl>{};
  EXPECT_EQ(handler.handed, expected);
}

const OpenCase kOpenCases[] = {
    {"Meet", "https://meet.google.com/abc-defg-hij", true},
    {"ZoomWithPassword", "https://us02web.zoom.us/j/123?pwd=xyz", true},
    {"Http", "http://meet.google.com/abc-defg-hij", false},
    {"UserInfo", "https://user:secret@zoom.us/j/1", false},
    {"UserOnly", "https://user@zoom.us/j/1", false},
    {"NoHost", "https:///j/1", false},
    {"File", "file:///etc/passwd", false},
    {"Javascript", "javascript:alert(1)", false},
    {"OtherScheme", "zoommtg://zoom.us/join?confno=1", false},
    {"Empty", "", false},
};

INSTANTIATE_TEST_SUITE_P(Links, DesktopLinkOpenerTest, ::testing::ValuesIn(kOpenCases),
                         test::CaseName());

}  // namespace
}  // namespace vemra

#include "desktop_link_opener_test.moc"
