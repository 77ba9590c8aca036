#include "scenario/field_reader.h"

#include <algorithm>
#include <limits>

#include "base/messages.h"
#include "base/short_text.h"
#include "base/text_encoding.h"

namespace compila {

bool contiene(std::string_view field, std::string_view word, bool ignore_case) {
  if (!ignore_case) return field.find(word) != std::string_view::npos;
  auto it = std::search(field.begin(), field.end(), word.begin(), word.end(), [](char a, char b) {
    return minuscola_1252(static_cast<unsigned char>(a)) ==
           minuscola_1252(static_cast<unsigned char>(b));
  });
  return it != field.end() || word.empty();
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

void FieldReader::start_field() {
  // A record cut short is reported at the line of its last field, where the author looks.
  if (at_end())
    throw ReadError(field_line_ > 0 ? field_line_ : line_, tr("the text ends inside a record"));
  skip_blanks();
  field_line_ = line_;
  field_column_ = static_cast<int>(pos_ - line_start_) + 1;
}

// After a field: blanks, then one comma or one line end, whichever comes next. Anything else
// starts the next field (this is how blank-separated numbers follow one another).
void FieldReader::finish_field() {
  skip_blanks();
  if (pos_ >= text_.size()) return;
  if (text_[pos_] == ',') {
    ++pos_;
  } else if (at_line_end()) {
    consume_line_end();
  }
}

void FieldReader::skip_rest_of_line() {
  if (field_line_ == 0 || line_ != field_line_) return;
  while (pos_ < text_.size() && !at_line_end()) ++pos_;
  if (pos_ < text_.size()) consume_line_end();
}

std::string FieldReader::read_text() {
  start_field();
  const size_t begin = pos_;
  while (pos_ < text_.size() && text_[pos_] != ',' && !at_line_end()) ++pos_;
  size_t end = pos_;
  while (end > begin && text_[end - 1] == ' ') --end;
  std::string field(text_.substr(begin, end - begin));
  finish_field();
  return field;
}

int64_t FieldReader::read_number(int64_t lowest, int64_t highest, const char* width) {
  start_field();
  const size_t begin = pos_;
  while (pos_ < text_.size() && text_[pos_] != ' ' && text_[pos_] != ',' && !at_line_end()) {
    ++pos_;
  }
  std::string_view token = text_.substr(begin, pos_ - begin);
  finish_field();

  size_t i = 0;
  const bool negative = !token.empty() && token[0] == '-';
  if (negative) i = 1;
  // Digits beyond what any field can hold are counted but not accumulated, so an absurdly
  // long number is reported as out of range rather than overflowing here.
  int64_t value = 0;
  bool too_large = false;
  for (; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i) {
    if (value > (std::numeric_limits<int64_t>::max() - 9) / 10) {
      too_large = true;
    } else {
      value = value * 10 + (token[i] - '0');
    }
  }
  if (negative) value = -value;
  if (too_large || value < lowest || value > highest) {
    throw ReadError(field_line_, trf("the number {1} does not fit {2}",
                                     accorcia(token, kEchoedToken), tr(width)));
  }
  return value;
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
