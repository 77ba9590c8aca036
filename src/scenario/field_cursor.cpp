/*
 * Cuts a text into fields, moving one position forward through blanks, field and delimiter, and
 * keeps the line number and line start in step so that each field knows its place. Numbers are
 * then parsed from a field's raw bytes.
 */
#include "scenario/field_cursor.h"

#include <limits>

namespace compila {

RawField FieldCursor::read(bool number) {
  skip_blanks();
  RawField f;
  f.line = line_;
  f.column = static_cast<int>(pos_ - line_start_) + 1;
  const size_t begin = pos_;
  while (pos_ < text_.size() && text_[pos_] != ',' && !at_line_end() &&
         !(number && text_[pos_] == ' ')) {
    ++pos_;
  }
  size_t end = pos_;
  while (end > begin && text_[end - 1] == ' ') --end;
  f.raw = text_.substr(begin, end - begin);
  f.end_column = f.column + static_cast<int>(end - begin);
  skip_blanks();
  // A read at the end of the text gives an empty field that ends its line.
  if (at_end()) {
    f.ends_line = true;
  } else if (text_[pos_] == ',') {
    ++pos_;
  } else if (at_line_end()) {
    // CR LF is passed as one line end; otherwise the LF would yield an extra empty field.
    pos_ += (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ? 2 : 1;
    ++line_;
    line_start_ = pos_;
    f.ends_line = true;
  }
  last_ended_ = f.ends_line;
  return f;
}

ReadNumber read_number(std::string_view raw) {
  ReadNumber n;
  size_t i = raw.starts_with('-') ? 1 : 0;
  const size_t first = i;
  // The scan goes on past digits no longer added, so `whole` still judges the entire field.
  for (; i < raw.size() && raw[i] >= '0' && raw[i] <= '9'; ++i) {
    // Beyond 18 digits the reader reports the number as out of its field anyway.
    if (n.value < std::numeric_limits<int64_t>::max() / 100)
      n.value = n.value * 10 + (raw[i] - '0');
  }
  n.digits = i > first;
  n.whole = n.digits && i == raw.size();
  if (first == 1) n.value = -n.value;
  return n;
}

}  // namespace compila
