/*
 * Reads a record's values in order and notes where each one stood. `read_` counts the values
 * begun, and the places are looked up by the same count from 1, so a failure about an earlier
 * value can still be located.
 */
#include "compiler/record_reader.h"

#include "base/messages.h"
#include "base/statuses.h"
#include "compiler/compile_failure.h"
#include "scenario/diagnostic.h"

namespace compila {

void RecordReader::start() {
  // Counted before the end check, so that the message names the missing value and not the one
  // before it.
  ++read_;
  if (r_.at_end()) {
    // The message names the value itself: it is not yet there to stand at.
    throw CompileFailure(say("the text ends before {1}", field(read_)), r_.line(), r_.column(),
                         r_.end_column(), "");
  }
}

void RecordReader::note_place() {
  // Values beyond the array are still read, but their place is not kept and is later given as 0.
  if (read_ >= 1 && static_cast<size_t>(read_) <= places_.size()) {
    places_[static_cast<size_t>(read_ - 1)] = {r_.line(), r_.column(), r_.end_column()};
  }
}

int32_t RecordReader::number() {
  start();
  const size_t i = static_cast<size_t>(read_ - 1);
  // A value beyond those the table lists is read as 32 bits.
  const ValueWidth width = i < kind_.values.size() ? kind_.values[i].width : ValueWidth::int32;
  int32_t value = 0;
  try {
    switch (width) {
      case ValueWidth::int16:
        value = r_.read_int16();
        break;
      case ValueWidth::uint8:
        value = r_.read_uint8();
        break;
      case ValueWidth::int32:
      case ValueWidth::text:
        value = r_.read_int32();
        break;
    }
    note_place();
  } catch (const ReadError& e) {
    note_place();
    fail(read_, e.message());
  }
  // Only ranges refused with status 25 stop here. A value outside any other range is returned, and
  // the caller can test it with out_of_range.
  if (i < kind_.values.size() && kind_.values[i].refused_with == status::unreadable &&
      out_of_range(read_, value)) {
    fail(read_, out_of_range_reason(read_, value));
  }
  return value;
}

std::string RecordReader::text() {
  start();
  std::string value = r_.read_text();
  note_place();
  return value;
}

int RecordReader::line(int k) const {
  // Place 0 marks a value that has not been read.
  if (k < 1 || k > read_ || static_cast<size_t>(k) > places_.size()) return 0;
  return places_[static_cast<size_t>(k - 1)].line;
}

int RecordReader::column(int k) const {
  if (k < 1 || k > read_ || static_cast<size_t>(k) > places_.size()) return 0;
  return places_[static_cast<size_t>(k - 1)].column;
}

int RecordReader::end_column(int k) const {
  if (k < 1 || k > read_ || static_cast<size_t>(k) > places_.size()) return 0;
  return places_[static_cast<size_t>(k - 1)].end_column;
}

Message RecordReader::out_of_range_reason(int k, int64_t value) const {
  return out_of_range_message(spec(k), value);
}

void RecordReader::fail(int k, const Message& reason) const {
  throw CompileFailure(reason, line(k), column(k), end_column(k), field(k));
}

}  // namespace compila
