// The user's addresses and the two choices of the calendars dialog, kept in a real
// settings file: what a file holds reads as the user meant it, and what is written
// reads back the same at the next start.
#include "app/calendar_preferences.h"

#include "platform/file_settings.h"
#include "tests/support/case_name.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace vemra {
namespace {

QStringList numbered(int count, const QString& domain) {
  QStringList out;
  for (int i = 1; i <= count; ++i) out << u"user%1@%2"_s.arg(i).arg(domain);
  return out;
}

struct PreferencesCase {
  const char* name;
  QByteArray file;  // the settings file as it stands before the start
  std::function<void(CalendarPreferences&)> steps;
  QStringList addresses;
  ConcernOptions options;
  bool chosen;
  int changes;  // how many times the listener ran during the steps
};

void nothing(CalendarPreferences&) {}

const QByteArray kCalendar = "[calendar]\n";

const PreferencesCase kCases[] = {
    {"Defaults", "", nothing, {}, {false, false}, false, 0},
    {"StoredValues",
     kCalendar + "userAddresses=ann@example.com bob@example.org\nshowFree=true\n"
                 "showDeclined=true\nuserAddressesChosen=true\n",
     nothing,
     {u"ann@example.com"_s, u"bob@example.org"_s},
     {true, true},
     true,
     0},
    {"WrittenByHandAsAList",
     kCalendar + "userAddresses=Ann@Example.com, mailto:BOB@example.org\n",
     nothing,
     {u"ann@example.com"_s, u"bob@example.org"_s},
     {false, false},
     false,
     0},
    {"DamagedValuesReadAsWhatTheyHoldOrAsDefaults",
     kCalendar + "userAddresses=\"ANN@Example.com not-an-address mailto:ann@example.com @x y@\"\n"
                 "showFree=yes\nshowDeclined=1\nuserAddressesChosen=@Invalid()\n",
     nothing,
     {u"ann@example.com"_s},
     {false, false},
     false,
     0},
    {"AStoredListPastTheBoundKeepsItsFirst",
     kCalendar + "userAddresses=\"" + numbered(20, u"example.com"_s).join(u' ').toUtf8() + "\"\n",
     nothing,
     numbered(16, u"example.com"_s),
     {false, false},
     false,
     0},
    {"EachChoiceWrittenAndToldOncePerChange",
     "",
     [](CalendarPreferences& p) {
       p.setShowFree(true);
       p.setShowFree(true);
       p.setShowDeclined(true);
       p.setShowDeclined(false);
       p.setShowDeclined(false);
     },
     {},
     {true, false},
     false,
     3},
    {"TheUsersListIsNormalisedDistinctAndBounded",
     "",
     [](CalendarPreferences& p) {
       p.setAddresses(QStringList{u" MAILTO:Me@Example.com "_s, u"me@example.com"_s, u"nobody"_s} +
                      numbered(20, u"example.org"_s));
     },
     QStringList{u"me@example.com"_s} + numbered(15, u"example.org"_s),
     {false, false},
     true,
     1},
    {"OffersFillTheListBeforeTheUserEdits",
     "",
     [](CalendarPreferences& p) {
       p.offerOwnerAddresses({u"Owner@Example.com"_s, u"Team Calendar"_s, u"owner@example.com"_s});
       p.offerOwnerAddresses({u"owner@example.com"_s});
       p.offerOwnerAddresses({u"other@example.org"_s});
     },
     {u"owner@example.com"_s, u"other@example.org"_s},
     {false, false},
     false,
     2},
    {"OffersChangeNothingOnceTheUserEdited",
     kCalendar + "userAddresses=owner@example.com\n",
     [](CalendarPreferences& p) {
       p.setAddresses({u"me@example.com"_s});
       p.offerOwnerAddresses({u"boss@example.com"_s});
     },
     {u"me@example.com"_s},
     {false, false},
     true,
     1},
    {"AListTheUserEmptiedStaysEmpty",
     kCalendar + "userAddresses=owner@example.com\n",
     [](CalendarPreferences& p) {
       p.setAddresses({});
       p.offerOwnerAddresses({u"owner@example.com"_s});
     },
     {},
     {false, false},
     true,
     1},
    {"TheUsersSameListStillMakesItTheirs",
     kCalendar + "userAddresses=owner@example.com\n",
     [](CalendarPreferences& p) {
       p.setAddresses({u"owner@example.com"_s});
       p.offerOwnerAddresses({u"boss@example.com"_s});
     },
     {u"owner@example.com"_s},
     {false, false},
     true,
     0},
    {"OffersAfterAStoredEditChangeNothing",
     kCalendar + "userAddresses=me@example.com\nuserAddressesChosen=true\n",
     [](CalendarPreferences& p) { p.offerOwnerAddresses({u"boss@example.com"_s}); },
     {u"me@example.com"_s},
     {false, false},
     true,
     0},
};

class Preferences : public ::testing::TestWithParam<PreferencesCase> {};

TEST_P(Preferences, ReadsStepsAndReadsBackTheSame) {
  const PreferencesCase& c = GetParam();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(u"vemra.conf"_s);
  if (!c.file.isEmpty()) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(c.file);
  }
  {
    FileSettings settings(path);
    CalendarPreferences preferences(settings);
    int changes = 0;
    preferences.onChanged([&] { ++changes; });
    c.steps(preferences);
    EXPECT_EQ(preferences.addresses(), c.addresses);
    EXPECT_EQ(preferences.options(), c.options);
    EXPECT_EQ(preferences.addressesChosen(), c.chosen);
    EXPECT_EQ(changes, c.changes);
  }
  // The next start.
  FileSettings settings(path);
  const CalendarPreferences again(settings);
  EXPECT_EQ(again.addresses(), c.addresses);
  EXPECT_EQ(again.options(), c.options);
  EXPECT_EQ(again.addressesChosen(), c.chosen);
}

INSTANTIATE_TEST_SUITE_P(Cases, Preferences, ::testing::ValuesIn(kCases), test::CaseName{});

}  // namespace
}  // namespace vemra
