#include "scenario/text_refusals.h"

#include <array>
#include <cstddef>

#include "scenario/field_reader.h"

namespace compila {

namespace {

// The characters that authors put where the commas belong.
constexpr std::array<char, 3> kOtherSeparators{';', '\t', '|'};

// Calls f(line) for every line after the first "[generale]" header, or every line when there
// is none, without a table of the lines: a long line text has tens of thousands.
template <typename F>
void each_line_after_generale(std::string_view bytes, F&& f) {
  const auto each_line = [bytes](auto&& g) {
    size_t start = 0;
    while (start < bytes.size()) {
      // A plain scan: find_first_of looks each byte up in the set of two.
      size_t end = start;
      while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r') ++end;
      if (!g(bytes.substr(start, end - start))) return;
      start =
          end + ((end + 1 < bytes.size() && bytes[end] == '\r' && bytes[end + 1] == '\n') ? 2 : 1);
    }
  };
  bool after = false;
  each_line([&](std::string_view line) {
    after = contains(line, "[generale]");
    return !after;
  });
  bool past_header = !after;
  each_line([&](std::string_view line) {
    if (past_header) f(line);
    past_header = past_header || contains(line, "[generale]");
    return true;
  });
}

// The record kind that a line's first field names, letter case ignored; nothing for an empty
// line, a separator or a header.
const RecordKind* record_of_line(std::string_view line) {
  const std::string_view field = line.substr(0, line.find(','));
  if (field.find('-') != std::string_view::npos) return nullptr;
  if (field.find('[') != std::string_view::npos && field.find(']') != std::string_view::npos)
    return nullptr;
  const KeywordField keyword(field);
  for (const RecordKind& kind : record_kinds()) {
    if (keyword.names_ignoring_case(kind)) return &kind;
  }
  return nullptr;
}

// What the records of a text look like, counted in one pass over its lines.
struct Census {
  size_t line_records = 0;
  size_t train_records = 0;
  size_t without_commas = 0;
  std::array<size_t, kOtherSeparators.size()> seen{};  // records without commas that hold each

  size_t records() const { return line_records + train_records; }
};

Census census(std::string_view bytes) {
  Census c;
  each_line_after_generale(bytes, [&c](std::string_view line) {
    const RecordKind* kind = record_of_line(line);
    if (kind == nullptr) return;
    ++(kind->text == SourceText::line ? c.line_records : c.train_records);
    if (line.find(',') != std::string_view::npos) return;
    ++c.without_commas;
    for (size_t i = 0; i < kOtherSeparators.size(); ++i) {
      if (line.find(kOtherSeparators[i]) != std::string_view::npos) ++c.seen[i];
    }
  });
  return c;
}

// A record or two of the other text in a text is a mistake of its own, told by the strict
// reading; a text is of the other kind when nearly all its records are.
std::optional<SourceText> kind_of(const Census& c) {
  if (c.line_records > 0 && c.line_records > 3 * c.train_records) return SourceText::line;
  if (c.train_records > 0 && c.train_records > 3 * c.line_records) return SourceText::train;
  return std::nullopt;
}

}  // namespace

std::optional<SourceText> text_kind(std::string_view bytes) {
  return kind_of(census(bytes));
}

std::optional<RefusedText> refused_text(std::string_view bytes, SourceText given_as) {
  if (bytes.starts_with("\xEF\xBB\xBF")) return RefusedText{TextRefusal::byte_order_mark};
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"))
    return RefusedText{TextRefusal::utf16};
  if (bytes.find('\0') != std::string_view::npos) return RefusedText{TextRefusal::binary};

  const Census c = census(bytes);
  if (c.records() > 0 && c.without_commas * 2 > c.records()) {
    size_t most = 0;
    for (size_t i = 1; i < c.seen.size(); ++i) {
      if (c.seen[i] > c.seen[most]) most = i;
    }
    if (c.seen[most] * 2 > c.without_commas) {
      return RefusedText{TextRefusal::separators, kOtherSeparators[most]};
    }
  }
  if (const std::optional<SourceText> kind = kind_of(c); kind && *kind != given_as) {
    return RefusedText{TextRefusal::other_kind};
  }
  return std::nullopt;
}

}  // namespace compila
