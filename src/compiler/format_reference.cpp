#include "compiler/format_reference.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <vector>

#include "base/messages.h"
#include "compiler/status_help.h"
#include "compiler/status_messages.h"
#include "scenario/diagnostic_codes.h"
#include "scenario/record_kinds.h"

namespace compila {

namespace {

std::string range_of(const ValueSpec& v) {
  if (v.width == ValueWidth::text) return "text";
  const bool open_below = v.lowest <= std::numeric_limits<int32_t>::min() ||
                          (v.width == ValueWidth::int16 && v.lowest == -32768);
  const bool open_above = v.highest >= std::numeric_limits<int32_t>::max() ||
                          (v.width == ValueWidth::int16 && v.highest == 32767);
  if (open_below && open_above) return "any";
  std::string out;
  if (open_below) {
    out += "at most ";
  } else {
    out += std::to_string(v.lowest);
    out += " to ";
  }
  out += std::to_string(v.highest);
  return out;
}

std::string part_name(const RecordKind& kind) {
  switch (kind.part) {
    case TextPart::general:
      return "general part of the line text, at most once";
    case TextPart::route:
      return "route part of the line text";
    case TextPart::body:
      break;
  }
  return kind.once ? "train text, at most once" : "train text";
}

std::string order_rule(const RecordKind& kind) {
  switch (kind.order) {
    case OrderRule::none:
      break;
    case OrderRule::ascending:
      return "Records stand in ascending position order.";
    case OrderRule::ascending_from_zero:
      return "Records stand in ascending position order, the first at 0 m.";
    case OrderRule::disjoint_curves:
      return "Curves stand in ascending start order and do not overlap.";
  }
  return kind.span ? "The span ends after it starts." : "";
}

// The meaning of a record kind as the start of a sentence.
std::string capitalised(std::string_view text) {
  std::string out(text);
  if (!out.empty() && out[0] >= 'a' && out[0] <= 'z')
    out[0] = static_cast<char>(out[0] - 'a' + 'A');
  return out;
}

std::string pad(std::string text, size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// "`unknown-keyword`, `value-count`": the codes of `severity` among `codes`.
std::string code_list(const std::vector<WarningKind>& codes, Severity severity) {
  std::string out;
  for (const WarningKind kind : codes) {
    const DiagnosticCode& code = diagnostic_code(kind);
    if (code.severity != severity) continue;
    out += out.empty() ? "`" : ", `";
    out += code.name;
    out += "`";
  }
  return out;
}

// Which mistakes in a record of `kind` are errors and which warnings.
std::string mistakes_of(const RecordKind& kind) {
  std::vector<WarningKind> codes = codes_of_every_record();
  for (const WarningKind k : codes_of_record(kind)) codes.push_back(k);
  std::string out = "Errors: ";
  out += code_list(codes, Severity::error);
  out += ".";
  const std::string warnings = code_list(codes, Severity::warning);
  if (!warnings.empty()) {
    out += " Warnings: ";
    out += warnings;
    out += ".";
  }
  return out;
}

std::string explain_code(const DiagnosticCode& code) {
  std::string out(code.name);
  out += " (";
  out += severity_name(code.severity);
  out += "): ";
  out += tr(code.summary);
  out += "\n\n";
  out += tr(code.page);
  out += "\n";
  return out;
}

std::string explain_kind(const RecordKind& kind) {
  std::string out = std::string(kind.keyword) + ": " + std::string(kind.name) + " (" +
                    part_name(kind) + ", " + std::to_string(kind.values.size()) + " values)\n";
  out += capitalised(kind.meaning) + ".\n";
  const std::string rule = order_rule(kind);
  if (!rule.empty()) out += rule + "\n";
  out += "\n  #   value             unit       width   range               note\n";
  for (size_t i = 0; i < kind.values.size(); ++i) {
    const ValueSpec& v = kind.values[i];
    out += "  " + pad(std::to_string(i + 1), 4) + pad(std::string(v.name), 18) +
           pad(std::string(v.unit), 11) + pad(std::string(width_name(v.width)), 8) +
           pad(range_of(v), 20) + std::string(v.note);
    while (!out.empty() && out.back() == ' ') out.pop_back();
    out += "\n";
  }
  // Appended piece by piece: GCC 12 warns falsely about literal-plus-string chains here.
  out += "\n";
  out += mistakes_of(kind);
  out += "\n";
  out += "\nExample:\n  " + std::string(kind.example) + "\n";
  return out;
}

std::string explain_status(int32_t status) {
  return "status " + std::to_string(status) + ": " + std::string(descrizione_stato(status)) +
         "\n\nHow to mend it: " + std::string(how_to_mend(status)) + "\n";
}

std::string markdown_kind(const RecordKind& kind) {
  std::string out = "### `" + std::string(kind.keyword) + "`: " + std::string(kind.name) + "\n\n";
  out += capitalised(kind.meaning) + "; " + part_name(kind) + ".";
  const std::string rule = order_rule(kind);
  if (!rule.empty()) out += " " + rule;
  out += "\n\n| # | Value | Unit | Width | Range | Note |\n|---|---|---|---|---|---|\n";
  for (size_t i = 0; i < kind.values.size(); ++i) {
    const ValueSpec& v = kind.values[i];
    out += "| " + std::to_string(i + 1) + " | " + std::string(v.name) + " | " +
           std::string(v.unit) + " | " + std::string(width_name(v.width)) + " | " + range_of(v) +
           " | " + std::string(v.note) + " |\n";
  }
  // Appended piece by piece: GCC 12 warns falsely about literal-plus-string chains here.
  out += "\n";
  out += mistakes_of(kind);
  out += "\n";
  out += "\n```\n" + std::string(kind.example) + "\n```\n\n";
  return out;
}

}  // namespace

std::optional<std::string> explain(std::string_view topic) {
  int32_t status = 0;
  const auto [end, error] = std::from_chars(topic.data(), topic.data() + topic.size(), status);
  if (error == std::errc() && end == topic.data() + topic.size()) {
    if (how_to_mend(status).empty()) return std::nullopt;
    return explain_status(status);
  }
  if (const DiagnosticCode* code = find_diagnostic_code(topic)) return explain_code(*code);
  if (const RecordKind* kind = find_record_kind(topic)) return explain_kind(*kind);
  return std::nullopt;
}

std::string format_reference() {
  std::string out =
      "# The source texts\n\n"
      "<!-- Generated by `compila_scenario explain --reference`; do not edit by hand. -->\n\n"
      "A scenario is compiled from two texts in Windows-1252: the line text `LINE_linea.txt` "
      "and the train text `LINE_TRAIN-.txt`. Each is a stream of fields separated by commas "
      "and line ends; a number field is a whole number with an optional minus sign, and also "
      "ends at a blank. A record is a keyword field followed by a fixed number of values, all "
      "on one line: a missing or an extra value shifts every later field. The reader "
      "recognises a keyword by the words it contains, letter case ignored except in the "
      "general part of the line text; a field holding a hyphen is a separator and is skipped. "
      "Everything before the field `[generale]` is skipped. The line text has a general part, "
      "closed by the first bracketed header such as `[curve]`, and a route part. Positions are "
      "metres from the start of the route.\n\n"
      "`compila_scenario check` reads both texts strictly as well. Where the reader would take "
      "something other than what the text says, or the files would not hold it, that is an "
      "error: `check` and `compile` exit 1 and write nothing (`--lenient` reads as the reader "
      "does, and tells the errors as warnings). What is legal but likely unintended is a "
      "warning (`--strict` makes it an error too); a note gives the context of the diagnostic "
      "before it. Each record below lists which mistakes are errors and which warnings. "
      "`compila_scenario explain KEYWORD`, `explain CODE` and `explain STATUS` print the "
      "sections below.\n\n";
  for (const SourceText text : {SourceText::line, SourceText::train}) {
    out += text == SourceText::line ? "## The line text\n\n" : "## The train text\n\n";
    for (const RecordKind& kind : record_kinds()) {
      if (kind.text == text) out += markdown_kind(kind);
    }
  }
  out +=
      "## Diagnostics\n\nWhat the strict reading tells, by code (`explain CODE` gives the "
      "page).\n\n| Code | Severity | Mistake |\n|---|---|---|\n";
  for (const DiagnosticCode& code : diagnostic_codes()) {
    out += "| `" + std::string(code.name) + "` | " + std::string(severity_name(code.severity)) +
           " | " + std::string(code.summary) + " |\n";
  }
  out +=
      "\n## Statuses\n\nA status is a fault that the compilation records; `compile` then "
      "writes nothing unless `--keep-going` is given.\n\n"
      "| Status | Meaning | How to mend it |\n|---|---|---|\n";
  for (const StatusHelp& h : status_help()) {
    out += "| " + std::to_string(h.status) + " | " + std::string(descrizione_stato(h.status)) +
           " | " + std::string(h.mend) + " |\n";
  }
  return out;
}

}  // namespace compila
