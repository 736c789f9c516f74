#pragma once

// The services the program works through, handed to it whole: the real ones in the
// shell, fakes in the tests.
namespace vemra {

class Beeper;
class CalendarDayParser;
class CalendarSource;
class Clock;
class FileChooser;
class FileLayer;
class LinkOpener;
class Notifier;
class Prompter;
class Settings;

struct Services {
  Clock& clock;
  Prompter& prompter;
  Beeper& beeper;
  Notifier& notifier;
  FileLayer& files;
  Settings& settings;
  LinkOpener& links;  // meeting links, opened on the user's action only
  // What the calendars need: their bytes from files and addresses, the reader of a
  // day's events from them (calendar/day_parser.h, a floor above: only the shell's
  // calendar follower and the entry dialog's calendar menu use it) and the file
  // dialogs. The shell builds those two when all three are given; without them the
  // program has no calendar, as a program of the store's or the clock's alone.
  CalendarSource* calendars = nullptr;
  CalendarDayParser* dayParser = nullptr;
  FileChooser* fileChooser = nullptr;
};

}  // namespace vemra
