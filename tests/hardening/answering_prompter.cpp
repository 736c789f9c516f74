#include "tests/hardening/answering_prompter.h"

namespace vemra::test {

QString messageLine(const MessageBox& box) {
  return QStringLiteral("message\t%1\t%2\t%3\t%4")
      .arg(box.title, box.text)
      .arg(static_cast<int>(box.buttons))
      .arg(static_cast<int>(box.icon));
}

QString inputLine(const QString& prompt, const QString& title) {
  return QStringLiteral("input\t%1\t%2").arg(title, prompt);
}

Answer AnsweringPrompter::message(const MessageBox& box) {
  if (log_) std::fprintf(log_, "%s\n", messageLine(box).toUtf8().constData());
  return answer_;
}

std::optional<QString> AnsweringPrompter::input(const QString& prompt, const QString& title) {
  if (log_) std::fprintf(log_, "%s\n", inputLine(prompt, title).toUtf8().constData());
  if (names_.empty()) return std::nullopt;
  // Copied rather than moved out of the queue: g++ 12 at -O2 takes a moved-from
  // optional<QString> for one that may be uninitialised.
  const std::optional<QString> typed = names_.front();
  names_.pop_front();
  return typed;
}

}  // namespace vemra::test
