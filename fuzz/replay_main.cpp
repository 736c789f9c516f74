// Runs a fuzz target over files, without libFuzzer: the ordinary test build replays
// each target's seed corpus (and any crash file kept beside it) through the same
// properties, so the targets compile and hold with g++ and its sanitizers too.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

int replayFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
    return 1;
  }
  const QByteArray bytes = file.readAll();
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.constData()),
                         static_cast<size_t>(bytes.size()));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  int inputs = 0;
  int errors = 0;
  for (int i = 1; i < argc; ++i) {
    const QString path = QString::fromLocal8Bit(argv[i]);
    if (QFileInfo(path).isDir()) {
      const QDir dir(path);
      for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
        errors += replayFile(dir.filePath(name));
        ++inputs;
      }
    } else {
      errors += replayFile(path);
      ++inputs;
    }
  }
  std::printf("replayed %d inputs\n", inputs);
  // A corpus that is missing or empty replays nothing and proves nothing.
  return errors == 0 && inputs > 0 ? 0 : 1;
}
