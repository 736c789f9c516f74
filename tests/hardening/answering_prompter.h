#pragma once

#include "platform/prompter.h"

#include <QString>

#include <cstdio>
#include <deque>
#include <optional>

namespace vemra::test {

// A prompter for whole processes: it types the queued names into the input box
// (Cancel once the queue is empty, so that no loop asking for a name runs forever),
// answers every message box alike, and writes one line per box shown.
class AnsweringPrompter final : public Prompter {
 public:
  // `log` may be null: nothing is written then.
  explicit AnsweringPrompter(std::FILE* log) : log_(log) {}

  void typeName(std::optional<QString> typed) { names_.push_back(std::move(typed)); }
  void setAnswer(Answer answer) { answer_ = answer; }

  Answer message(const MessageBox& box) override;
  std::optional<QString> input(const QString& prompt, const QString& title) override;

 private:
  std::FILE* log_;
  std::deque<std::optional<QString>> names_;
  Answer answer_ = Answer::Ok;
};

// The line the prompter writes for a message box: "message", the title, the text,
// the buttons and the icon, separated by tabs.
QString messageLine(const MessageBox& box);
// The line for the input box.
QString inputLine(const QString& prompt, const QString& title);

}  // namespace vemra::test
