/*
 * Rewrites the records of a source text in aligned columns and keeps the other lines byte for
 * byte. `format_text` splits the text into lines and scans it for records; `may_rewrite` picks
 * those that can be laid out, and `lay_out` aligns each run of them on consecutive lines, storing
 * the new content by line number. The last loop joins all lines again with their own ends. Line
 * numbers start at 1 and must mean the same in the scan as in `split_lines`.
 */
#include "scenario/text_format.h"

#include <algorithm>
#include <map>
#include <vector>

#include "scenario/record_scan.h"

namespace compila {

namespace {

// A line of the text with the bytes that end it.
struct TextLine {
  // A view into the caller's text, like `end`, so it is valid only as long as that text. All
  // contents and ends joined give the text back exactly.
  std::string_view content;
  std::string_view end;
};

// Split as the reader counts lines: CR LF, CR and LF each end one.
std::vector<TextLine> split_lines(std::string_view text) {
  std::vector<TextLine> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    const size_t end_length =
        (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
    lines.push_back({text.substr(start, i - start), text.substr(i, end_length)});
    // Skips the LF of a CR LF, which would otherwise end a second, empty line.
    i += end_length - 1;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back({text.substr(start), {}});
  return lines;
}

bool only_blanks(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c == ' '; });
}

// A record the layout may rewrite: one whole line, its keyword first on it and of one kind
// only, every number a plain number (or empty where that is usual).
bool may_rewrite(const ScannedRecord& r, const std::vector<TextLine>& lines, SourceText which) {
  if (!r.whole_line || r.keyword.line < 1 || r.keyword.line > static_cast<int>(lines.size()))
    return false;
  const std::string_view line = lines[static_cast<size_t>(r.keyword.line - 1)].content;
  if (!only_blanks(line.substr(0, static_cast<size_t>(r.keyword.column - 1)))) return false;
  if (kinds_matching(r.keyword.raw, which).size() != 1) return false;
  if (!canonical_keyword(*r.kind, r.keyword.raw)) return false;
  for (size_t i = 0; i < r.values.size(); ++i) {
    const ValueSpec& spec = r.kind->values[i];
    const std::string_view raw = r.values[i].raw;
    if (spec.width == ValueWidth::text) continue;
    if (raw.empty() ? !spec.may_be_empty : !parse_number(raw).whole) return false;
  }
  return true;
}

std::string padded_right(std::string_view s, size_t width) {
  // The blanks go in front. The comparison keeps the unsigned subtraction from wrapping when `s`
  // is wider.
  std::string out(width > s.size() ? width - s.size() : 0, ' ');
  out += s;
  return out;
}

// The records of one group, on neighbouring lines: the values start in one column, and each
// value of one kind stands right-aligned in its own.
void lay_out(const std::vector<const ScannedRecord*>& group, std::map<int, std::string>& out) {
  size_t keyword_width = 0;
  std::map<std::pair<const RecordKind*, size_t>, size_t> widths;
  std::vector<std::string> keywords;
  for (const ScannedRecord* r : group) {
    keywords.push_back(*canonical_keyword(*r->kind, r->keyword.raw));
    keyword_width = std::max(keyword_width, keywords.back().size() + 1);
    for (size_t i = 0; i < r->values.size(); ++i) {
      // Widths belong to a kind and a value's index, so different kinds in one group share the
      // column where values start but not their widths.
      size_t& width = widths[{r->kind, i}];
      width = std::max(width, r->values[i].raw.size());
    }
  }
  for (size_t k = 0; k < group.size(); ++k) {
    const ScannedRecord& r = *group[k];
    std::string line = keywords[k] + ",";
    line.resize(keyword_width, ' ');
    // With first values 500 and 12000 the width is 5, giving `curvas4,   500` above `curvas4,
    // 12000`.
    for (size_t i = 0; i < r.values.size(); ++i) {
      line += ' ';
      if (r.kind->values[i].width == ValueWidth::text) {
        line += r.values[i].raw;
      } else {
        line += padded_right(r.values[i].raw, widths[{r.kind, i}]);
      }
      if (i + 1 < r.values.size()) line += ',';
    }
    out[r.keyword.line] = std::move(line);
  }
}

}  // namespace

std::optional<std::string> canonical_keyword(const RecordKind& kind, std::string_view field) {
  if (kind.name == "curve") {
    // Digits are tried from 1 to 6, not in the field's order: `curvad42` would give `curvad2`.
    for (const char digit : std::string_view("123456")) {
      if (field.find(digit) == std::string_view::npos) continue;
      const bool left = field.find_first_of("sS") != std::string_view::npos;
      return std::string(left ? "curvas" : "curvad") + digit;
    }
    return std::nullopt;
  }
  if (kind.name == "signal repetition") {
    if (field.find('4') != std::string_view::npos) return "ripetizione segnali 4 codici";
    if (field.find('9') != std::string_view::npos) return "ripetizione segnali 9 codici";
    return std::nullopt;
  }
  return std::string(kind.keyword);
}

std::string format_text(std::string_view text, SourceText which) {
  const std::vector<TextLine> lines = split_lines(text);
  const TextScan scan = scan_records(text, which);
  std::map<int, std::string> rewritten;  // line -> its new content
  std::vector<const ScannedRecord*> group;
  for (const ScannedRecord& r : scan.records) {
    if (!may_rewrite(r, lines, which)) continue;
    // A record passed over above leaves a gap in the line numbers, so it splits the group just as
    // a blank line does.
    if (!group.empty() && group.back()->keyword.line + 1 != r.keyword.line) {
      lay_out(group, rewritten);
      group.clear();
    }
    // Points into `scan.records`, which must not change until the group is laid out.
    group.push_back(&r);
  }
  if (!group.empty()) lay_out(group, rewritten);

  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (size_t i = 0; i < lines.size(); ++i) {
    const auto it = rewritten.find(static_cast<int>(i) + 1);
    out += it != rewritten.end() ? std::string_view(it->second) : lines[i].content;
    out += lines[i].end;
  }
  return out;
}

}  // namespace compila
