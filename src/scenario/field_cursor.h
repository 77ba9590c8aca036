// The field stream of the source formats, delimited exactly as the compilation's reader does
// (fields end at a comma or a line end, numbers also at a blank), but keeping every field's
// raw bytes and its place on its line. The strict reading, the record layout and the editor
// tools all walk the texts with it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace compila {

// One field as the reader delimits it, with the place it holds on its line.
struct RawField {
  std::string_view raw;    // without the blanks around it
  int line = 0;            // 1-based
  int column = 0;          // 1-based byte column of its first non-blank byte
  int end_column = 0;      // the column just past its last non-blank byte
  bool ends_line = false;  // its delimiter was a line end, or the text ends after it
};

class FieldCursor {
 public:
  explicit FieldCursor(std::string_view text) : text_(text) {}

  bool at_end() const { return pos_ >= text_.size(); }
  RawField text() { return read(false); }
  RawField number() { return read(true); }

  // Drops the rest of the line of the field read last.
  void skip_line() {
    while (!last_ended_ && !at_end()) text();
  }

 private:
  bool at_line_end() const {
    return pos_ < text_.size() && (text_[pos_] == '\r' || text_[pos_] == '\n');
  }
  void skip_blanks() {
    while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
  }
  RawField read(bool number);

  std::string_view text_;
  size_t pos_ = 0;
  int line_ = 1;
  size_t line_start_ = 0;
  bool last_ended_ = true;
};

// The value of a number field as the reader takes it: an optional minus sign and the digits
// that follow.
struct ReadNumber {
  int64_t value = 0;
  bool whole = false;  // nothing but an optional minus sign and at least one digit
  bool digits = false;
};

ReadNumber read_number(std::string_view raw);

}  // namespace compila
