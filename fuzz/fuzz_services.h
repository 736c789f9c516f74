#pragma once

#include "app/program.h"
#include "platform/beeper.h"
#include "platform/link_opener.h"
#include "platform/notifier.h"
#include "platform/posix_file_layer.h"
#include "platform/prompter.h"
#include "platform/settings.h"
#include "tests/support/fake_clock.h"

#include <QDir>

#include <vector>

// The services a target hands to the program model, without GoogleTest: a prompter
// that answers every box as the walk tells it and counts what it was shown, and a
// beeper that keeps its calls.
namespace vemra::fuzz {

class WalkPrompter final : public Prompter {
 public:
  // The name typed into every input box; empty presses Cancel.
  QString typedName;
  // The answer to the next question with OK and Cancel; every other box gets OK.
  Answer nextQuestion = Answer::Ok;
  std::vector<MessageBox> messages;
  int inputs = 0;

  Answer message(const MessageBox& box) override {
    messages.push_back(box);
    if (box.buttons != Buttons::OkCancel) return Answer::Ok;
    const Answer answer = nextQuestion;
    nextQuestion = Answer::Ok;
    return answer;
  }
  std::optional<QString> input(const QString&, const QString&) override {
    ++inputs;
    if (typedName.isEmpty()) return std::nullopt;
    return typedName;
  }
};

class RecordingBeeper final : public Beeper {
 public:
  struct Call {
    int timeIndex;
    double timeNumber;
  };
  void beep(int timeIndex, double timeNumber) override { calls.push_back({timeIndex, timeNumber}); }
  std::vector<Call> calls;
};

// The program model over these services and a fake clock, for targets that open no
// file.
struct FakeProgram {
  test::FakeClock clock;
  WalkPrompter prompter;
  RecordingBeeper beeper;
  NoNotifier notifier;
  MemorySettings settings;
  PosixFileLayer files{QDir::tempPath()};  // never used: nothing here opens a file
  NoLinkOpener links;
  ProgramModel program{Services{clock, prompter, beeper, notifier, files, settings, links}};
};

}  // namespace vemra::fuzz
