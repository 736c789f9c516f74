#pragma once

#include "platform/file_layer.h"

class QString;

namespace vemra {
class Prompter;
}

// Schedule file names: as the user types them, as the check takes them, and as this
// desktop's case-sensitive file systems find them.
namespace vemra::store {

// The rewrite's temporary file, beside the schedule file.
inline constexpr char16_t kTemporaryName[] = u"~~Tmp~~.Tmp";

// The input box: the name typed, upper-cased and trimmed of spaces; empty on Cancel.
QString askFileName(Prompter& prompter, const QString& prompt);

// A name with a space or any of ; < = > ? [ * ] is not a file name (nor one with a
// NUL, which no path of this system can hold).
bool isBadFileName(const QString& name);

// Whether the last part of `path` is the temporary file's name, in any letter case.
bool isTemporaryName(const QString& path);

// The directory part of an absolute path ("/" for a file at the root).
QString directoryOf(const QString& absolutePath);

// The path with each part that exists found without regard to letter case: the
// exact spelling first, then the only entry that differs from it by case alone, and
// among several such entries the first in byte order. Parts that do not exist (and
// all after them) stay as typed. The result is absolute.
QString resolvePathCase(FileLayer& files, const QString& path);

}  // namespace vemra::store
