#include "scenario/text_writer.h"

namespace compila {

namespace {

// A text without an end marker ends with the table; nothing past it is read.
template <typename Emit>
void per_ogni_riga(const TestoIncorporato& testo, Emit emit) {
  for (const std::string& line : testo) {
    if (line == kFineFile) break;
    emit(line);
  }
}

}  // namespace

void scrivi_testo(FileSystem& fs, const std::string& path, const TestoIncorporato& testo) {
  fs.replace(path, [&testo](ByteSink& sink) {
    per_ogni_riga(testo, [&sink](const std::string& line) {
      sink.write(line);
      sink.write("\r\n");
    });
  });
}

std::string testo_in_byte(const TestoIncorporato& testo) {
  std::string bytes;
  per_ogni_riga(testo, [&bytes](const std::string& line) {
    bytes += line;
    bytes += "\r\n";
  });
  return bytes;
}

}  // namespace compila
