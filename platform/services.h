#pragma once

// The services the program works through, handed to it whole: the real ones in the
// shell, fakes in the tests.
namespace vemra {

class Beeper;
class Clock;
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
};

}  // namespace vemra
