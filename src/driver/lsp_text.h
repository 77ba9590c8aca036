// A text as the editor holds it and as the compiler reads it. The editor sends Unicode (UTF-8
// in the protocol's JSON) and counts positions in UTF-16 code units; the texts are
// Windows-1252 on disk, one byte per character. Each character of the editor's text is one
// byte of the compiled text (a character that Windows-1252 lacks becomes '?', and is told),
// so a byte column is the count of characters before it on its line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace compila {

// A position as the protocol gives it: 0-based line, 0-based UTF-16 offset on that line.
struct EditorPosition {
  int line = 0;
  int character = 0;
};

struct EditorRange {
  EditorPosition start;
  EditorPosition end;
};

// A character of the editor's text that Windows-1252 lacks.
struct Unmappable {
  int line = 0;    // 1-based
  int column = 0;  // 1-based byte column of the '?' that stands for it
  char32_t character = 0;
};

class EditorText {
 public:
  EditorText() = default;
  // From the editor: UTF-8 text.
  static EditorText from_utf8(std::string utf8);
  // From disk: Windows-1252 bytes, compiled as they are.
  static EditorText from_cp1252(std::string bytes);

  const std::string& utf8() const { return utf8_; }
  const std::string& bytes() const { return bytes_; }  // what the compiler reads
  const std::vector<Unmappable>& unmappable() const { return unmappable_; }
  int line_count() const { return static_cast<int>(line_starts_.size()); }

  // A 1-based byte column of 1-based line `line` as an editor position; columns past the line
  // end stand at its end.
  EditorPosition position_of(int line, int column) const;
  // The 1-based byte column of an editor position (a position inside a surrogate pair counts
  // as the character it splits).
  int column_of(EditorPosition p) const;
  // The UTF-8 offset of an editor position.
  size_t offset_of(EditorPosition p) const;

  // Replaces `range` with `text` (UTF-8), as an incremental change does.
  void replace(EditorRange range, std::string_view text);

 private:
  void index();
  std::string_view utf8_line(int line) const;  // 1-based, without its line end

  std::string utf8_;
  std::string bytes_;
  std::vector<size_t> line_starts_;  // UTF-8 offsets
  std::vector<Unmappable> unmappable_;
};

}  // namespace compila
