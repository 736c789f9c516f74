/*
 * Plays a queue of expected boxes against the boxes the code under test shows. Expectations are
 * added at the back; each shown box is recorded, then takes the front one and gets its scripted
 * reply. Mismatches are reported without stopping the test, so the caller still gets a reply.
 * Destruction reports what is left in the queue.
 */
#include "tests/support/scripted_prompter.h"

#include <gtest/gtest.h>

namespace vemra::test {
namespace {

std::string describe(const MessageBox& box) {
  return "message \"" + box.text.toStdString() + "\" titled \"" + box.title.toStdString() +
         "\" buttons " + std::to_string(static_cast<int>(box.buttons)) + " icon " +
         std::to_string(static_cast<int>(box.icon));
}

std::string describe(const ScriptedPrompter::Input& box) {
  return "input \"" + box.prompt.toStdString() + "\" titled \"" + box.title.toStdString() + "\"";
}

}  // namespace

ScriptedPrompter::~ScriptedPrompter() {
  if (!script_.empty()) {
    ADD_FAILURE() << script_.size() << " expected box(es) never shown; the first: "
                  << std::visit([](const auto& b) { return describe(b); }, script_.front().box);
  }
}

ScriptedPrompter& ScriptedPrompter::expectMessage(const MessageBox& box, Answer answer) {
  script_.push_back({box, answer, std::nullopt});
  return *this;
}

ScriptedPrompter& ScriptedPrompter::expectInput(const QString& prompt, const QString& title,
                                                std::optional<QString> typed) {
  // The reply to an input box comes from `typed` alone; the answer only mirrors it.
  script_.push_back({Input{prompt, title}, typed ? Answer::Ok : Answer::Cancel, typed});
  return *this;
}

Answer ScriptedPrompter::message(const MessageBox& box) {
  // Recorded before any check, so unexpected boxes appear in shown() too.
  shown_.emplace_back(box);
  if (script_.empty()) {
    ADD_FAILURE() << "unexpected " << describe(box);
    return Answer::Cancel;
  }
  // Copied because pop_front destroys the queued step, and `expected` points into it below. The
  // step is used up even when the kind is wrong, so the next box meets the next expectation.
  Step step = script_.front();
  script_.pop_front();
  const auto* expected = std::get_if<MessageBox>(&step.box);
  if (!expected) {
    ADD_FAILURE() << "expected " << describe(std::get<Input>(step.box)) << ", got "
                  << describe(box);
    return Answer::Cancel;
  }
  // Comparing descriptions covers text, title, buttons and icon at once, and a failure prints both
  // boxes in full.
  EXPECT_EQ(describe(*expected), describe(box));
  return step.answer;
}

std::optional<QString> ScriptedPrompter::input(const QString& prompt, const QString& title) {
  const Input box{prompt, title};
  shown_.emplace_back(box);
  if (script_.empty()) {
    ADD_FAILURE() << "unexpected " << describe(box);
    return std::nullopt;
  }
  Step step = script_.front();
  script_.pop_front();
  const auto* expected = std::get_if<Input>(&step.box);
  if (!expected) {
    ADD_FAILURE() << "expected " << describe(std::get<MessageBox>(step.box)) << ", got "
                  << describe(box);
    return std::nullopt;
  }
  EXPECT_EQ(describe(*expected), describe(box));
  return step.typed;
}

}  // namespace vemra::test
