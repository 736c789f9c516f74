#pragma once

#include "platform/prompter.h"

#include <QStringList>

#include <deque>
#include <variant>
#include <vector>

namespace vemra::test {

// A prompter that expects its boxes in order, answers each from the script, and
// fails the running test on a box it did not expect or one that differs from the
// expected text, title, buttons or icon.
class ScriptedPrompter final : public Prompter {
 public:
  struct Input {
    QString prompt;
    QString title;
  };
  using Box = std::variant<MessageBox, Input>;

  ~ScriptedPrompter() override;

  // The next box is this message; answer it so.
  ScriptedPrompter& expectMessage(const MessageBox& box, Answer answer);
  // The next box is the input box with this prompt and title; type `typed` and press
  // OK, or Cancel when nothing is given.
  ScriptedPrompter& expectInput(const QString& prompt, const QString& title,
                                std::optional<QString> typed);

  Answer message(const MessageBox& box) override;
  std::optional<QString> input(const QString& prompt, const QString& title) override;

  // Every box shown so far, in order.
  const std::vector<Box>& shown() const { return shown_; }
  // Boxes still expected. The destructor fails the test when some are left.
  std::size_t remaining() const { return script_.size(); }

 private:
  struct Step {
    Box box;
    Answer answer = Answer::Ok;
    std::optional<QString> typed;
  };
  std::deque<Step> script_;
  std::vector<Box> shown_;
};

}  // namespace vemra::test
