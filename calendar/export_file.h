#pragma once

#include <QByteArray>
#include <QString>

// The exported day written where the person chose, through the program's file layer.
namespace vemra {

class FileLayer;
class Prompter;

// Writes `bytes` as the file `path` names, the way the schedule file is rewritten: a
// temporary file beside it, created exclusively, written, flushed and renamed over it,
// then the directory flushed; on any failure before the rename the old file stays as
// it was, byte for byte. Links are followed by the file layer's rule for shared
// directories: a link that rule refuses, and a link to a file that does not exist, are
// not written through. An existing file is replaced only when the person says Yes to
// a question naming it (the link's target, for a link). Every refusal and failure is
// told through `prompter`. Returns whether the new file is in place.
bool exportCalendarFile(FileLayer& files, Prompter& prompter, const QString& path,
                        const QByteArray& bytes);

}  // namespace vemra
