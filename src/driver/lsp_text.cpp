/*
 * Keeps a text's UTF-8 form, its Windows-1252 bytes and its line starts in step. A change is made
 * on the UTF-8 form, and `index` then derives the rest from it. The position methods walk one line
 * from its start, counting characters, UTF-16 units or UTF-8 bytes side by side, and stop before
 * its line end.
 */
#include "driver/lsp_text.h"

#include <algorithm>
#include <optional>

#include "base/text_encoding.h"

namespace compila {

namespace {

// The length of the UTF-8 sequence that starts with `lead`.
size_t sequence_length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  // A stray continuation byte counts as one character, just as `index` steps over it, so columns
  // still agree.
  return 1;
}

}  // namespace

EditorText EditorText::from_utf8(std::string utf8) {
  EditorText t;
  t.utf8_ = std::move(utf8);
  t.index();
  return t;
}

EditorText EditorText::from_cp1252(std::string bytes) {
  EditorText t;
  t.utf8_ = cp1252_in_utf8(bytes);
  // Has to run before the two assignments below, since it rebuilds both members from the UTF-8
  // form, where an undefined byte has already become U+FFFD and would end as '?'.
  t.index();
  // As they are: an undefined byte stays what it was (the editor is shown U+FFFD, the one
  // decoding of the system), and the reading of the text tells it, not this.
  t.bytes_ = std::move(bytes);
  t.unmappable_.clear();
  return t;
}

void EditorText::index() {
  line_starts_.assign(1, 0);
  bytes_.clear();
  bytes_.reserve(utf8_.size());
  unmappable_.clear();
  int line = 1;
  int column = 1;
  for (size_t i = 0; i < utf8_.size();) {
    const char c = utf8_[i];
    if (c == '\r' || c == '\n') {
      const size_t length = (c == '\r' && i + 1 < utf8_.size() && utf8_[i + 1] == '\n') ? 2 : 1;
      bytes_.append(utf8_, i, length);
      i += length;
      // A text that ends in a line break therefore has an empty last line: "a\n" counts as two.
      line_starts_.push_back(i);
      ++line;
      column = 1;
      continue;
    }
    const size_t at = i;
    const std::optional<char32_t> cp = decode_utf8(utf8_, i);
    if (!cp) {
      i = at + 1;
      bytes_ += '?';
      unmappable_.push_back({line, column, 0xFFFD});
    } else if (const std::optional<uint8_t> byte = byte_1252(*cp)) {
      bytes_ += static_cast<char>(*byte);
    } else if (*cp >= 0x80 && *cp <= 0x9F) {
      // The five code points Windows maps the undefined bytes to, read back from disk.
      bytes_ += static_cast<char>(*cp);
    } else {
      bytes_ += '?';
      unmappable_.push_back({line, column, *cp});
    }
    // One step for each byte written, whichever branch wrote it, which keeps the column equal to
    // the byte column.
    ++column;
  }
}

std::string_view EditorText::utf8_line(int line) const {
  if (line < 1 || line > line_count()) return {};
  const size_t start = line_starts_[static_cast<size_t>(line - 1)];
  size_t end = line == line_count() ? utf8_.size() : line_starts_[static_cast<size_t>(line)];
  while (end > start && (utf8_[end - 1] == '\n' || utf8_[end - 1] == '\r')) --end;
  return std::string_view(utf8_).substr(start, end - start);
}

EditorPosition EditorText::position_of(int line, int column) const {
  const std::string_view text = utf8_line(line);
  int units = 0;
  int characters = 1;
  // With "x, " and a train before it, column 5 passes four characters of 1, 1, 1 and 2 units and
  // gives 5.
  for (size_t i = 0; i < text.size() && characters < column; ++characters) {
    const size_t length = sequence_length(static_cast<unsigned char>(text[i]));
    units += length == 4 ? 2 : 1;
    i += length;
  }
  return {std::max(line, 1) - 1, units};
}

int EditorText::column_of(EditorPosition p) const {
  const std::string_view text = utf8_line(p.line + 1);
  int units = 0;
  int column = 1;
  for (size_t i = 0; i < text.size(); ++column) {
    const size_t length = sequence_length(static_cast<unsigned char>(text[i]));
    const int width = length == 4 ? 2 : 1;
    // A character that does not fit whole is not passed, so a position inside a pair falls back to
    // its start.
    if (units + width > p.character) break;
    units += width;
    i += length;
  }
  return column;
}

size_t EditorText::offset_of(EditorPosition p) const {
  if (p.line < 0) return 0;
  if (p.line >= line_count()) return utf8_.size();
  const std::string_view text = utf8_line(p.line + 1);
  const size_t start = line_starts_[static_cast<size_t>(p.line)];
  int units = 0;
  size_t i = 0;
  while (i < text.size()) {
    const size_t length = sequence_length(static_cast<unsigned char>(text[i]));
    const int width = length == 4 ? 2 : 1;
    if (units + width > p.character) break;
    units += width;
    i += length;
  }
  // A sequence cut short at the line's end could carry `i` past it.
  return start + std::min(i, text.size());
}

void EditorText::replace(EditorRange range, std::string_view text) {
  // Both offsets are taken before the text changes, as they rest on the old line starts.
  size_t from = offset_of(range.start);
  size_t to = offset_of(range.end);
  if (to < from) std::swap(from, to);
  utf8_.replace(from, to - from, text);
  index();
}

}  // namespace compila
