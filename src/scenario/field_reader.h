// The field stream of the line and train source texts: fields separated by commas and line
// ends, numbers that also end at a blank. Both source formats read through this one unit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "scenario/diagnostic.h"

namespace compila {

// A text that cannot be read as its format asks: a number out of its field's range, or the
// end of the text inside a record. The compilation records it as status 25.
class ReadError : public std::runtime_error {
 public:
  ReadError(int line, Message message)
      : std::runtime_error(message.text()), line_(line), message_(std::move(message)) {}
  int line() const { return line_; }
  const Message& message() const { return message_; }

 private:
  int line_;
  Message message_;
};

// One field as the reader delimits it, with its raw bytes and the place it holds.
struct Field {
  std::string_view raw;    // leading and trailing blanks left out
  int line = 0;            // 1-based
  int column = 0;          // 1-based byte column of its first byte
  int end_column = 0;      // the column just past its last byte
  bool ends_line = false;  // its delimiter was a line end, or the text ends after it
};

// How a field is delimited: a text field runs to the next comma or line end; a number field
// also ends at a blank.
enum class FieldShape : uint8_t { text, number };

// A number field as the reader takes it: an optional minus sign and the digits that follow;
// whatever comes after them is not part of the value.
struct ParsedNumber {
  int64_t value = 0;
  bool digits = false;     // at least one digit after the optional minus sign
  bool whole = false;      // nothing but an optional minus sign and at least one digit
  bool too_large = false;  // more digits than any field can hold: `value` is meaningless
};
ParsedNumber parse_number(std::string_view raw);

class FieldReader {
 public:
  // Reads a text of its own.
  explicit FieldReader(std::string text) : owned_(std::move(text)), text_(owned_) {}
  // Reads `text` where it lies, without a copy: the editor walks every keystroke's text. The
  // text must outlive the reader and every field read from it.
  static FieldReader over(std::string_view text) { return FieldReader(text, Viewing{}); }
  FieldReader(const FieldReader&) = delete;
  FieldReader& operator=(const FieldReader&) = delete;

  // True once every byte of the text has been consumed.
  bool at_end() const { return pos_ >= text_.size(); }

  // The next field with its place. Throws ReadError when the text has ended. The raw bytes
  // live as long as the text the reader reads.
  Field next(FieldShape shape);

  // True when the field read last ended its line (or the text); true before the first.
  bool line_ended() const { return last_ended_; }

  // A text field: leading blanks skipped, runs to the next comma or line end. Trailing
  // blanks are not part of it.
  std::string read_text();

  // A number field: a decimal integer with an optional minus sign, ending at a blank, comma
  // or line end. An empty field, or one that does not start with a number, reads as 0.
  int32_t read_int32();
  int16_t read_int16();
  uint8_t read_uint8();

  // Passes over what is left of the line of the field read last, up to and including its
  // line end; nothing when that field already ended its line. A reader that recovers from a
  // faulty record goes on from the next line.
  void skip_rest_of_line();

  // 1-based line of the start of the field read last (0 before the first field).
  int line() const { return field_line_; }
  // 1-based column of the first non-blank character of the field read last.
  int column() const { return field_column_; }
  // The column just past the last byte of the field read last.
  int end_column() const { return field_end_column_; }

 private:
  struct Viewing {};
  FieldReader(std::string_view text, Viewing) : text_(text) {}
  int64_t read_number(int64_t lowest, int64_t highest, const char* width);
  void skip_blanks();
  bool at_line_end() const;
  void consume_line_end();

  std::string owned_;
  std::string_view text_;
  size_t pos_ = 0;
  int line_ = 1;
  int field_line_ = 0;
  int field_column_ = 0;
  int field_end_column_ = 0;
  size_t line_start_ = 0;
  bool last_ended_ = true;
};

// True when `field` contains `word`; letter case is ignored, by the Windows-1252 rule,
// when `ignore_case` is set (the keywords are plain ASCII words).
bool contains(std::string_view field, std::string_view word, bool ignore_case = true);

}  // namespace compila
