#include "scenario/text_writer.h"

namespace compila {

namespace {

// A text without an end marker ends with the table; nothing past it is read.
template <typename Emit>
void for_each_line(const BuiltInText& text, Emit emit) {
  for (const std::string& line : text) {
    if (line == kEndMarker) break;
    emit(line);
  }
}

}  // namespace

void write_built_in_text(FileSystem& fs, const std::string& path, const BuiltInText& text) {
  fs.replace(path, [&text](ByteSink& sink) {
    for_each_line(text, [&sink](const std::string& line) {
      sink.write(line);
      sink.write("\r\n");
    });
  });
}

std::string text_in_bytes(const BuiltInText& text) {
  std::string bytes;
  for_each_line(text, [&bytes](const std::string& line) {
    bytes += line;
    bytes += "\r\n";
  });
  return bytes;
}

}  // namespace compila
