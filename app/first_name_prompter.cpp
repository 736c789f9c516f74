/*
 * Passes boxes on to the wrapped prompter, except the first whose prompt and title are both those
 * of the file name box.
 */
#include "app/first_name_prompter.h"

#include "store/messages.h"

namespace vemra {

FirstNamePrompter::FirstNamePrompter(Prompter& inner, QString name)
    : inner_(inner), name_(std::move(name)) {}

Answer FirstNamePrompter::message(const MessageBox& box) { return inner_.message(box); }

std::optional<QString> FirstNamePrompter::input(const QString& prompt, const QString& title) {
  if (name_.isEmpty() || prompt != store::kFileNamePrompt || title != store::kFileNameTitle)
    return inner_.input(prompt, title);
  QString typed;
  // Leaves name_ empty, which also makes pending() false.
  typed.swap(name_);
  return typed;
}

}  // namespace vemra
