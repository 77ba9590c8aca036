#include "scenario/field_reader.h"

#include <algorithm>
#include <limits>

#include "base/messages.h"
#include "base/short_text.h"
#include "base/text_encoding.h"

namespace compila {

bool contains(std::string_view field, std::string_view word, bool ignore_case) {
  if (!ignore_case) return field.find(word) != std::string_view::npos;
  if (word.empty()) return true;
  if (word.size() > field.size()) return false;
  const auto low = [](char c) { return kLowercase1252[static_cast<unsigned char>(c)]; };
  // Most places differ from the word at its first byte: that one test decides them.
  const unsigned char first = low(word[0]);
  const size_t last = field.size() - word.size();
  for (size_t i = 0; i <= last; ++i) {
    if (low(field[i]) != first) continue;
    size_t k = 1;
    while (k < word.size() && low(field[i + k]) == low(word[k])) ++k;
    if (k == word.size()) return true;
  }
  return false;
}

void FieldReader::skip_blanks() {
  while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
}

bool FieldReader::at_line_end() const {
  return pos_ < text_.size() && (text_[pos_] == '\r' || text_[pos_] == '\n');
}

// CR LF, a lone LF (texts written on other systems) and a lone CR each end one line.
void FieldReader::consume_line_end() {
  if (text_[pos_] == '\r') {
    ++pos_;
    if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
  } else {
    ++pos_;
  }
  ++line_;
  line_start_ = pos_;
}

Field FieldReader::next(FieldShape shape) {
  // A record cut short is reported at the line of its last field, where the author looks.
  if (at_end())
    throw ReadError(field_line_ > 0 ? field_line_ : line_, say("the text ends inside a record"));
  skip_blanks();
  Field f;
  f.line = field_line_ = line_;
  f.column = field_column_ = static_cast<int>(pos_ - line_start_) + 1;
  const size_t begin = pos_;
  while (pos_ < text_.size() && text_[pos_] != ',' && !at_line_end() &&
         !(shape == FieldShape::number && text_[pos_] == ' ')) {
    ++pos_;
  }
  size_t end = pos_;
  while (end > begin && text_[end - 1] == ' ') --end;
  f.raw = text_.substr(begin, end - begin);
  f.end_column = field_end_column_ = f.column + static_cast<int>(end - begin);
  // After a field: blanks, then one comma or one line end, whichever comes next. Anything
  // else starts the next field (this is how blank-separated numbers follow one another).
  skip_blanks();
  if (pos_ >= text_.size()) {
    f.ends_line = true;
  } else if (text_[pos_] == ',') {
    ++pos_;
  } else if (at_line_end()) {
    consume_line_end();
    f.ends_line = true;
  }
  last_ended_ = f.ends_line;
  return f;
}

void FieldReader::skip_rest_of_line() {
  if (field_line_ == 0 || line_ != field_line_) return;
  while (pos_ < text_.size() && !at_line_end()) ++pos_;
  if (pos_ < text_.size()) consume_line_end();
  last_ended_ = true;
}

std::string FieldReader::read_text() {
  return std::string(next(FieldShape::text).raw);
}

ParsedNumber parse_number(std::string_view raw) {
  ParsedNumber n;
  const bool negative = raw.starts_with('-');
  size_t i = negative ? 1 : 0;
  const size_t first = i;
  // Digits beyond what any field can hold are counted but not accumulated, so an absurdly
  // long number is reported as out of range rather than overflowing here.
  for (; i < raw.size() && raw[i] >= '0' && raw[i] <= '9'; ++i) {
    if (n.value > (std::numeric_limits<int64_t>::max() - 9) / 10) {
      n.too_large = true;
    } else {
      n.value = n.value * 10 + (raw[i] - '0');
    }
  }
  n.digits = i > first;
  n.whole = n.digits && i == raw.size();
  if (negative) n.value = -n.value;
  return n;
}

int64_t FieldReader::read_number(int64_t lowest, int64_t highest, const char* width) {
  const Field f = next(FieldShape::number);
  const ParsedNumber n = parse_number(f.raw);
  if (n.too_large || n.value < lowest || n.value > highest) {
    throw ReadError(field_line_, say("the number {1} does not fit {2}",
                                     shorten(f.raw, kEchoedToken), say(width)));
  }
  return n.value;
}

int32_t FieldReader::read_int32() {
  return static_cast<int32_t>(read_number(std::numeric_limits<int32_t>::min(),
                                          std::numeric_limits<int32_t>::max(),
                                          N_("a 32-bit field")));
}

int16_t FieldReader::read_int16() {
  return static_cast<int16_t>(read_number(std::numeric_limits<int16_t>::min(),
                                          std::numeric_limits<int16_t>::max(),
                                          N_("a 16-bit field")));
}

uint8_t FieldReader::read_uint8() {
  return static_cast<uint8_t>(read_number(0, 255, N_("an 8-bit field (0 to 255)")));
}

}  // namespace compila
