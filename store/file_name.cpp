/*
 * Turns what the user types into a path as the file system spells it. The typed name is
 * upper-cased and trimmed, can be screened for forbidden characters, and is then matched against
 * the directories part by part, since the upper-casing has lost the real spelling. The other
 * helpers take paths apart for the rewrite.
 */
#include "store/file_name.h"

#include "core/cell_text.h"
#include "platform/prompter.h"
#include "store/messages.h"

#include <QFile>

#include <algorithm>

namespace vemra::store {

QString askFileName(Prompter& prompter, const QString& prompt) {
  const std::optional<QString> typed = prompter.input(prompt, kFileNameTitle);
  if (!typed) return QString();
  return trimSpaces(typed->toUpper());
}

bool isBadFileName(const QString& name) {
  for (const QChar c : name) {
    switch (c.unicode()) {
      case u' ':
      case u';':
      case u'<':
      case u'=':
      case u'>':
      case u'?':
      case u'[':
      case u'*':
      case u']':
      case u'\0':
        return true;
      default:
        break;
    }
  }
  return false;
}

bool isTemporaryName(const QString& path) {
  // Without a slash lastIndexOf gives -1, so mid(0) takes the whole path.
  const QStringView last = QStringView(path).mid(path.lastIndexOf(u'/') + 1);
  return last.compare(QStringView(kTemporaryName), Qt::CaseInsensitive) == 0;
}

QString directoryOf(const QString& absolutePath) {
  const qsizetype slash = absolutePath.lastIndexOf(u'/');
  // For "/A.DAT" the slash is at 0 and left(0) would be empty, so the root is named outright.
  if (slash <= 0) return QStringLiteral("/");
  return absolutePath.left(slash);
}

QString resolvePathCase(FileLayer& files, const QString& path) {
  const QString absolute = files.absolute(path);
  const QStringList parts = absolute.split(u'/');
  QString found;  // what has been resolved so far, without a trailing slash
  bool missing = false;
  // With only "home" and "plan.dat" on disk, "/HOME/PLAN.DAT" grows from "/home" to
  // "/home/plan.dat".
  for (qsizetype i = 1; i < parts.size(); ++i) {  // parts[0] is the empty text before "/"
    const QString& part = parts[i];
    const QString directory = found.isEmpty() ? QStringLiteral("/") : found;
    QString chosen = part;
    if (!missing && !part.isEmpty() && part != u"." && part != u".." &&
        files.kind(found + u'/' + part) == FileLayer::Kind::Missing) {
      QStringList names;
      QStringList variants;
      if (files.list(directory, &names) == FileError::None) {
        for (const QString& name : names)
          if (name.compare(part, Qt::CaseInsensitive) == 0) variants.append(name);
      }
      // A directory that cannot be listed also leaves no variants and counts as missing.
      if (variants.isEmpty()) {
        missing = true;  // this part and all after it are created or reported as typed
      } else {
        // Sorting makes the choice independent of the order in which the directory lists its
        // entries.
        std::sort(variants.begin(), variants.end(), [](const QString& a, const QString& b) {
          return QFile::encodeName(a) < QFile::encodeName(b);
        });
        chosen = variants.front();
      }
    }
    found += u'/' + chosen;
  }
  return found.isEmpty() ? QStringLiteral("/") : found;
}

}  // namespace vemra::store
