#pragma once

#include <QString>

#include <optional>

namespace vemra {

enum class Buttons { Ok, OkCancel, RetryCancel, YesNo };
enum class Icon { None, Information, Exclamation };
// The button chosen; Closed when the box was closed without one (Escape, close box).
enum class Answer { Ok, Cancel, Retry, Yes, No, Closed };

struct MessageBox {
  QString text;
  QString title;
  Buttons buttons = Buttons::Ok;
  Icon icon = Icon::None;
  friend bool operator==(const MessageBox&, const MessageBox&) = default;
};

// Every modal box the program shows goes through here, so that a test can script
// the answers and see which boxes appeared, in which order.
class Prompter {
 public:
  virtual ~Prompter() = default;
  virtual Answer message(const MessageBox& box) = 0;
  // The one-line input box: the text typed on OK, nothing on Cancel.
  virtual std::optional<QString> input(const QString& prompt, const QString& title) = 0;
};

}  // namespace vemra
