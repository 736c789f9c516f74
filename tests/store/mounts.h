#pragma once

#include <QString>

#include <optional>
#include <string>

namespace vemra::test {

// A small tmpfs mounted on a directory for the life of the object, in a mount
// namespace of this test process's own, so that nothing outlives the process. Needs
// root; `refused()` says why it could not be mounted.
class TmpfsMount {
 public:
  TmpfsMount(const QString& directory, const char* options);
  ~TmpfsMount();
  TmpfsMount(const TmpfsMount&) = delete;
  TmpfsMount& operator=(const TmpfsMount&) = delete;

  const std::optional<std::string>& refused() const { return refused_; }
  // Remounts it read-only; false when refused.
  bool makeReadOnly();

 private:
  QString directory_;
  std::string options_;
  std::optional<std::string> refused_;
};

}  // namespace vemra::test
