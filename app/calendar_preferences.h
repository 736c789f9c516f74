#pragma once

#include "calendar/event_concern.h"

#include <QString>
#include <QStringList>

#include <functional>

// The user's choices about which calendar events concern them, kept in the settings:
// their own e-mail addresses (an invitation they declined under one of them is left
// out) and the two choices that bring free and declined events back. Read once when
// made, written at each change.
namespace vemra {

class Settings;

class CalendarPreferences {
 public:
  // More would only be a list pasted by mistake; a person has a few addresses.
  static constexpr int kMaxAddresses = 16;

  explicit CalendarPreferences(Settings& settings);
  CalendarPreferences(const CalendarPreferences&) = delete;
  CalendarPreferences& operator=(const CalendarPreferences&) = delete;

  // Normalised (normalAddress), distinct, in the order given, at most kMaxAddresses.
  const QStringList& addresses() const { return addresses_; }
  ConcernOptions options() const { return options_; }
  // Whether the user has set the addresses themselves: then offers change nothing.
  bool addressesChosen() const { return chosen_; }

  // The user's own list: what is no address is dropped, each kept once, the first
  // kMaxAddresses. From then on the list is the user's, even when it is the same as
  // before or empty.
  void setAddresses(const QStringList& addresses);
  void setShowFree(bool show);
  void setShowDeclined(bool show);

  // What the calendars say of their owner. While the user has never set the list
  // themselves, the addresses not yet in it are added (an address stays once told, so
  // a calendar that cannot be read for a while does not bring its declined events
  // back); afterwards nothing changes.
  void offerOwnerAddresses(const QStringList& addresses);

  // Runs after a change of the addresses or the options, once per change, never for a
  // value set to what it was. One listener; a new call replaces it.
  void onChanged(std::function<void()> changed) { changed_ = std::move(changed); }

 private:
  void storeAddresses();
  void told();

  Settings& settings_;
  QStringList addresses_;
  ConcernOptions options_;
  bool chosen_ = false;
  std::function<void()> changed_;
};

// The addresses that `entries` hold, as the preferences keep them: normalised,
// distinct, in order, at most CalendarPreferences::kMaxAddresses. The entries that
// are no address, and those past the bound, go to `refused` when it is given.
QStringList keptAddresses(const QStringList& entries, QStringList* refused = nullptr);

}  // namespace vemra
