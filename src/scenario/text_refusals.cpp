#include "scenario/text_refusals.h"

#include <array>
#include <cstddef>
#include <vector>

#include "scenario/field_reader.h"

namespace compila {

namespace {

// The characters that authors put where the commas belong.
constexpr std::array<char, 3> kOtherSeparators{';', '\t', '|'};

std::vector<std::string_view> lines_after_generale(std::string_view bytes) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = bytes.size();
    lines.push_back(bytes.substr(start, end - start));
    start =
        end + ((end + 1 < bytes.size() && bytes[end] == '\r' && bytes[end + 1] == '\n') ? 2 : 1);
  }
  for (size_t i = 0; i < lines.size(); ++i) {
    if (contiene(lines[i], "[generale]")) {
      return std::vector<std::string_view>(lines.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                           lines.end());
    }
  }
  return lines;
}

// The record kind that a line's first field names, letter case ignored; nothing for an empty
// line, a separator or a header.
const RecordKind* record_of_line(std::string_view line) {
  const std::string_view field = line.substr(0, line.find(','));
  if (field.find('-') != std::string_view::npos) return nullptr;
  if (field.find('[') != std::string_view::npos && field.find(']') != std::string_view::npos)
    return nullptr;
  for (const RecordKind& kind : record_kinds()) {
    if (contiene(field, kind.word_1) && contiene(field, kind.word_2)) return &kind;
  }
  return nullptr;
}

}  // namespace

std::optional<SourceText> text_kind(std::string_view bytes) {
  size_t line_records = 0;
  size_t train_records = 0;
  for (const std::string_view line : lines_after_generale(bytes)) {
    if (const RecordKind* kind = record_of_line(line)) {
      ++(kind->text == SourceText::line ? line_records : train_records);
    }
  }
  // A record or two of the other text in a text is a mistake of its own, told by the strict
  // reading; a text is of the other kind when nearly all its records are.
  if (line_records > 0 && line_records > 3 * train_records) return SourceText::line;
  if (train_records > 0 && train_records > 3 * line_records) return SourceText::train;
  return std::nullopt;
}

std::optional<RefusedText> refused_text(std::string_view bytes, SourceText given_as) {
  if (bytes.starts_with("\xEF\xBB\xBF")) return RefusedText{TextRefusal::byte_order_mark};
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"))
    return RefusedText{TextRefusal::utf16};
  if (bytes.find('\0') != std::string_view::npos) return RefusedText{TextRefusal::binary};

  size_t records = 0;
  size_t without_commas = 0;
  std::array<size_t, kOtherSeparators.size()> seen{};
  for (const std::string_view line : lines_after_generale(bytes)) {
    if (record_of_line(line) == nullptr) continue;
    ++records;
    if (line.find(',') != std::string_view::npos) continue;
    ++without_commas;
    for (size_t i = 0; i < kOtherSeparators.size(); ++i) {
      if (line.find(kOtherSeparators[i]) != std::string_view::npos) ++seen[i];
    }
  }
  if (records > 0 && without_commas * 2 > records) {
    size_t most = 0;
    for (size_t i = 1; i < seen.size(); ++i) {
      if (seen[i] > seen[most]) most = i;
    }
    if (seen[most] * 2 > without_commas) {
      return RefusedText{TextRefusal::separators, kOtherSeparators[most]};
    }
  }
  if (const std::optional<SourceText> kind = text_kind(bytes); kind && *kind != given_as) {
    return RefusedText{TextRefusal::other_kind};
  }
  return std::nullopt;
}

}  // namespace compila
