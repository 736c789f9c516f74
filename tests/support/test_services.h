#pragma once

#include "app/program.h"
#include "tests/support/fake_beeper.h"
#include "tests/support/fake_clock.h"
#include "tests/support/scripted_prompter.h"

namespace vemra::test {

// The fakes of every service, ready to be handed to a ProgramModel or Application.
struct TestServices {
  FakeClock clock;
  ScriptedPrompter prompter;
  FakeBeeper beeper;
  FakeNotifier notifier;

  Services services() { return Services{clock, prompter, beeper, notifier}; }
};

}  // namespace vemra::test
