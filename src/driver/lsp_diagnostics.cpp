/*
 * Turns the outcome of compiling a pair of texts into one list of diagnostics for an editor: where
 * each lies, what it says and, where possible, a second place and an edit that mends it. Warnings
 * of the reading go through from_reading, which takes the line out of its text and asks fix_for
 * for an edit; recorded statuses go through from_status and get none. Columns are 1-based bytes
 * with an exclusive end, so the texts passed in must be the ones that were compiled.
 */
#include "driver/lsp_diagnostics.h"

#include "base/messages.h"
#include "base/text_encoding.h"
#include "compiler/diagnostics_format.h"
#include "scenario/diagnostic_codes.h"
#include "scenario/field_reader.h"
#include "scenario/keyword_suggestion.h"
#include "scenario/record_scan.h"

namespace compila {

namespace {

// The bytes of line `line` (1-based) of `text`, without its line end.
std::string_view line_of(std::string_view text, int line) {
  size_t start = 0;
  for (int n = 1; n < line; ++n) {
    const size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) return {};
    start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
  }
  // After a closing line end `start` equals the size, which substr accepts and gives as an empty
  // line; a greater one would throw.
  if (start > text.size()) return {};
  const size_t end = text.find_first_of("\r\n", start);
  return text.substr(start, (end == std::string_view::npos ? text.size() : end) - start);
}

// Whatever is not the line text counts as the train text, StatusSource::none included.
SourceText text_of(StatusSource s) {
  return s == StatusSource::linea ? SourceText::line : SourceText::train;
}

const std::string& bytes_of(const TextPair& texts, SourceText which) {
  return which == SourceText::line ? texts.linea : texts.treno;
}

EditorDiagnostic from_status(const RecordedStatus& d) {
  EditorDiagnostic e;
  e.place.text = text_of(d.source);
  e.place.line = d.riga > 0 ? d.riga : 1;
  if (d.riga > 0 && d.column > 0) {
    // The bytes of the field as the reader delimited it.
    e.place.column = d.column;
    // Keeps the span at least one byte wide: column 5 with no end becomes 5 to 6.
    e.place.end_column = d.end_column > d.column ? d.end_column : d.column + 1;
  }
  e.code = std::to_string(d.code);
  const Diagnostic as_told = as_diagnostic(d);
  e.message = diagnostic_message(as_told) + diagnostic_place(as_told);
  // Where another record already holds the cell, the editor can lead the author to it.
  if (d.occupant_source != StatusSource::none && d.occupant_line > 0) {
    e.related = TextPlace{text_of(d.occupant_source), d.occupant_line, d.occupant_column,
                          d.occupant_end_column};
    e.related_message = tr("the record that holds the cell");
  }
  return e;
}

// Which text a diagnostic of the reading is about.
SourceText text_of(const Diagnostic& d) {
  return d.where.file == DiagnosticFile::line_text ? SourceText::line : SourceText::train;
}

// The missing values of a short record, when all are numbers: they are added as 0.
std::optional<EditorFix> missing_values_fix(const Diagnostic& d, std::string_view line) {
  const SourceText text = text_of(d);
  const Location& w = d.where;
  if (w.column < 1) return std::nullopt;
  // The record's line from its keyword on, walked as the reader walks it.
  FieldReader reader = FieldReader::over(line.substr(static_cast<size_t>(w.column - 1)));
  const Field keyword = reader.next(FieldShape::text);
  const std::vector<const RecordKind*> kinds = kinds_matching(keyword.raw, text);
  if (kinds.empty()) return std::nullopt;
  const RecordKind& kind = *kinds.front();
  size_t present = 0;
  // The reader counts columns from the keyword, so ends are moved back to the whole line: with the
  // keyword at column 3, an end of 8 becomes 8 + 3 - 1 = 10.
  int end = keyword.end_column + w.column - 1;
  // Counts the values present, up to the line's end or the kind's full number. A keyword alone
  // ends the loop at once, and the zeros go right after it.
  for (bool ended = keyword.ends_line; !ended && present < kind.values.size(); ++present) {
    const Field f = reader.next(FieldShape::number);
    ended = f.ends_line;
    end = f.end_column + w.column - 1;
  }
  if (present >= kind.values.size()) return std::nullopt;
  std::string added;
  for (size_t i = present; i < kind.values.size(); ++i) {
    // 0 cannot stand for a text value, so one among the missing rules out the whole edit.
    if (kind.values[i].width == ValueWidth::text) return std::nullopt;
    added += ", 0";
  }
  const size_t missing = kind.values.size() - present;
  // The empty span makes the edit an insertion after the last field read: with three values wanted
  // and one present it adds ", 0, 0".
  return EditorFix{
      trf(missing == 1 ? N_("add the missing value as 0") : N_("add the {1} missing values as 0"),
          missing),
      TextPlace{text, w.line, end, end}, added};
}

std::optional<EditorFix> fix_for(const Diagnostic& d, std::string_view line) {
  const Location& w = d.where;
  const SourceText text = text_of(d);
  // Checked before substr uses the span; an end one past the last byte is allowed, as it is
  // exclusive.
  if (w.line < 1 || w.column < 1 || w.end_column < w.column ||
      static_cast<size_t>(w.end_column - 1) > line.size())
    return std::nullopt;
  const TextPlace place{text, w.line, w.column, w.end_column};
  // The reading's own mending, where it knows one: the bytes for the diagnostic's span.
  if (d.fix) return EditorFix{trf("write `{1}`", *d.fix), place, *d.fix};
  const std::string_view raw =
      line.substr(static_cast<size_t>(w.column - 1), static_cast<size_t>(w.end_column - w.column));
  const DiagnosticCode* code = find_diagnostic_code(d.code);
  if (code == nullptr) return std::nullopt;
  switch (code->kind) {
    case WarningKind::unknown_keyword: {
      if (const std::optional<std::string_view> nearest = nearest_keyword(raw, text)) {
        return EditorFix{trf("write `{1}`", *nearest), place, std::string(*nearest)};
      }
      // With no near spelling, a case-sensitive keyword is still offered when both of its words
      // occur in the field.
      for (const RecordKind& kind : record_kinds()) {
        if (kind.text == text && kind.case_sensitive && contains(raw, kind.word_1) &&
            contains(raw, kind.word_2)) {
          return EditorFix{trf("write `{1}`", kind.keyword), place, std::string(kind.keyword)};
        }
      }
      return std::nullopt;
    }
    case WarningKind::utf8: {
      // The bytes are one UTF-8 character: the text means that character, which the code
      // page holds in one byte.
      std::string replacement;
      // The loop has no step of its own: decode_utf8 moves `i` past the character. Bytes C3 80 are
      // U+00C0, written as the single byte C0.
      for (size_t i = 0; i < raw.size();) {
        const std::optional<char32_t> cp = decode_utf8(raw, i);
        if (!cp) return std::nullopt;
        const std::optional<uint8_t> byte = byte_1252(*cp);
        if (!byte) return std::nullopt;
        replacement += static_cast<char>(*byte);
      }
      return EditorFix{tr("write the character in Windows-1252"), place, replacement};
    }
    case WarningKind::value_count:
      return missing_values_fix(d, line);
    default:
      return std::nullopt;
  }
}

EditorDiagnostic from_reading(const Diagnostic& d, const TextPair& texts) {
  const Location& w = d.where;
  EditorDiagnostic e;
  e.place = TextPlace{text_of(d), w.line > 0 ? w.line : 1, w.line > 0 ? w.column : 0,
                      w.line > 0 ? w.end_column : 0};
  e.severity = d.severity == Severity::error ? EditorSeverity::error : EditorSeverity::warning;
  e.code = d.code;
  e.message = diagnostic_text(d);
  // Takes the first related place that has a line, and drops the rest.
  for (const RelatedLocation& r : d.related) {
    if (r.where.line <= 0) continue;
    e.related =
        TextPlace{r.where.file == DiagnosticFile::line_text ? SourceText::line : SourceText::train,
                  r.where.line, r.where.column, r.where.end_column};
    e.related_message = r.message.text();
    break;
  }
  if (w.line > 0) e.fix = fix_for(d, line_of(bytes_of(texts, text_of(d)), w.line));
  return e;
}

}  // namespace

std::vector<EditorDiagnostic> editor_diagnostics(const PairCompilation& c, const TextPair& texts) {
  std::vector<EditorDiagnostic> out;
  // The line text's diagnostics come first, then the train text's; within each, warnings come
  // before statuses.
  for (const SourceText which : {SourceText::line, SourceText::train}) {
    for (const Diagnostic& d : c.warnings.warnings) {
      // Must come before text_of, which would count a warning about another file as one about the
      // train text.
      if (d.where.file != DiagnosticFile::line_text && d.where.file != DiagnosticFile::train_text)
        continue;
      if (text_of(d) == which) out.push_back(from_reading(d, texts));
    }
    for (const RecordedStatus& d : c.statuses) {
      if (text_of(d.source) == which) out.push_back(from_status(d));
    }
  }
  return out;
}

}  // namespace compila
