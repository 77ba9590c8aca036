#include "compiler/format_reference.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <vector>

#include "base/messages.h"
#include "compiler/status_help.h"
#include "compiler/status_messages.h"
#include "scenario/diagnostic_codes.h"
#include "scenario/keyword_suggestion.h"
#include "scenario/record_kinds.h"
#include "scenario/record_meanings.h"

namespace compila {

namespace {

std::string range_of(const ValueSpec& v) {
  if (v.width == ValueWidth::text) return tr("text");
  const bool open_below = v.lowest <= std::numeric_limits<int32_t>::min() ||
                          (v.width == ValueWidth::int16 && v.lowest == -32768);
  const bool open_above = v.highest >= std::numeric_limits<int32_t>::max() ||
                          (v.width == ValueWidth::int16 && v.highest == 32767);
  if (open_below && open_above) return tr("any");
  if (open_below) return trf("at most {1}", v.highest);
  return trf("{1} to {2}", v.lowest, v.highest);
}

std::string width_of(const ValueSpec& v) {
  switch (v.width) {
    case ValueWidth::int32:
      return tr("32-bit");
    case ValueWidth::int16:
      return tr("16-bit");
    case ValueWidth::uint8:
      return tr("8-bit");
    case ValueWidth::text:
      break;
  }
  return tr("text");
}

std::string part_name(const RecordKind& kind) {
  switch (kind.part) {
    case TextPart::general:
      return tr("general part of the line text, at most once");
    case TextPart::route:
      return tr("route part of the line text");
    case TextPart::body:
      break;
  }
  return kind.once ? tr("train text, at most once") : tr("train text");
}

std::string order_rule(const RecordKind& kind) {
  switch (kind.order) {
    case OrderRule::none:
      break;
    case OrderRule::ascending:
      return tr("Records stand in ascending position order.");
    case OrderRule::ascending_from_zero:
      return tr("Records stand in ascending position order, the first at 0 m.");
    case OrderRule::disjoint_curves:
      return tr("Curves stand in ascending start order and do not overlap.");
  }
  return kind.span ? tr("The span ends after it starts.") : "";
}

std::string pad(std::string text, size_t width) {
  // Columns count characters, not the bytes of their UTF-8.
  size_t shown = 0;
  for (const char c : text) shown += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  if (shown < width) text.append(width - shown, ' ');
  return text;
}

std::string meaning_of(const RecordKind& kind) {
  const RecordMeaning* m = record_meaning(kind.keyword);
  return m != nullptr ? std::string(told(m->meaning)) : std::string(kind.meaning);
}

std::string value_meaning_of(const RecordKind& kind, size_t i) {
  const ValueMeaning* v = value_meaning(kind.keyword, i);
  return v != nullptr ? std::string(told(v->meaning)) : std::string(kind.values[i].note);
}

std::string value_encoding_of(const RecordKind& kind, size_t i) {
  const ValueMeaning* v = value_meaning(kind.keyword, i);
  return v != nullptr ? std::string(told(v->encoding)) : std::string();
}

// The value's name as every message names it ("station value 6, extension flag").
std::string value_title(const RecordKind& kind, size_t i) {
  return field_name(kind, i);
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
  std::string out = tr("Errors:") + " ";
  out += code_list(codes, Severity::error);
  out += ".";
  const std::string warnings = code_list(codes, Severity::warning);
  if (!warnings.empty()) {
    out += " " + tr("Warnings:") + " ";
    out += warnings;
    out += ".";
  }
  return out;
}

// "error" or "warning" in the current language; the JSON keeps severity_name's English words.
std::string severity_label(Severity severity) {
  return tr(severity == Severity::warning ? N_("warning") : N_("error"));
}

std::string explain_code(const DiagnosticCode& code) {
  std::string out(code.name);
  out += " (";
  out += severity_label(code.severity);
  out += "): ";
  out += tr(code.summary);
  out += "\n\n";
  out += tr(code.page);
  out += "\n";
  return out;
}

std::string explain_kind(const RecordKind& kind) {
  std::string out =
      std::string(kind.keyword) + ": " + record_label(kind) + " (" + part_name(kind) + ", " +
      trf(kind.values.size() == 1 ? N_("{1} value") : N_("{1} values"), kind.values.size()) + ")\n";
  out += meaning_of(kind) + "\n";
  const std::string rule = order_rule(kind);
  if (!rule.empty()) out += rule + "\n";
  out += "\n  " + pad("#", 4) + pad(tr("value"), 26) + pad(tr("unit"), 11) + pad(tr("width"), 11) +
         tr("range") + "\n";
  for (size_t i = 0; i < kind.values.size(); ++i) {
    const ValueSpec& v = kind.values[i];
    out += "  " + pad(std::to_string(i + 1), 4) + pad(value_label(kind, i), 26) +
           pad(std::string(v.unit), 11) + pad(width_of(v), 11) + range_of(v);
    while (!out.empty() && out.back() == ' ') out.pop_back();
    out += "\n";
  }
  out += "\n";
  out += mistakes_of(kind);
  out += "\n";
  out += "\n" + tr("Example:") + "\n  " + std::string(kind.example) + "\n\n";
  out += trf("`explain {1}.N` tells what value N means and where it goes.", kind.keyword) + "\n";
  return out;
}

std::string explain_value(const RecordKind& kind, size_t i) {
  const ValueSpec& v = kind.values[i];
  std::string out = std::string(kind.keyword) + "." + std::to_string(i + 1) + ": " +
                    value_title(kind, i) + " (" + part_name(kind) + ")\n";
  out += value_meaning_of(kind, i) + "\n\n";
  if (!v.unit.empty()) out += "  " + pad(tr("unit"), 11) + std::string(v.unit) + "\n";
  out += "  " + pad(tr("width"), 11) + width_of(v) + "\n";
  out += "  " + pad(tr("range"), 11) + range_of(v) + "\n";
  const std::string encoding = value_encoding_of(kind, i);
  if (!encoding.empty()) out += "  " + pad(tr("stored in"), 11) + encoding + "\n";
  out += "\n" + tr("Example:") + "\n  " + std::string(kind.example) + "\n";
  return out;
}

std::string explain_status(int32_t status) {
  return trf("status {1}", status) + ": " + tr(status_description(status)) + "\n\n" +
         trf("How to mend it: {1}", tr(how_to_mend(status))) + "\n";
}

std::string markdown_cell(std::string text) {
  std::string out;
  for (const char c : text) {
    if (c == '|') out += '\\';
    out += c;
  }
  return out;
}

std::string markdown_kind(const RecordKind& kind) {
  std::string out = "### `" + std::string(kind.keyword) + "`: " + record_label(kind) + "\n\n";
  std::string part = part_name(kind);
  part[0] = static_cast<char>(part[0] - 'a' + 'A');
  out += meaning_of(kind) + "\n\n_" + part + "._";
  const std::string rule = order_rule(kind);
  if (!rule.empty()) out += " " + rule;
  out += "\n\n| # | " + tr("Value") + " | " + tr("Unit") + " | " + tr("Width") + " | " +
         tr("Range") + " | " + tr("Meaning") + " | " + tr("Stored in") +
         " |\n|---|---|---|---|---|---|---|\n";
  for (size_t i = 0; i < kind.values.size(); ++i) {
    const ValueSpec& v = kind.values[i];
    out += "| " + std::to_string(i + 1) + " | " + value_label(kind, i) + " | " +
           std::string(v.unit) + " | " + width_of(v) + " | " + range_of(v) + " | " +
           markdown_cell(value_meaning_of(kind, i)) + " | " +
           markdown_cell(value_encoding_of(kind, i)) + " |\n";
  }
  // Appended piece by piece: GCC 12 warns falsely about literal-plus-string chains here.
  out += "\n";
  out += mistakes_of(kind);
  out += "\n";
  out += "\n```\n" + std::string(kind.example) + "\n```\n\n";
  return out;
}

bool same_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) {
      return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The names by which a value may be asked for: its number, its English and Italian names
// with blanks or underscores.
bool names_value(const RecordKind& kind, size_t i, std::string_view word) {
  if (word == std::to_string(i + 1)) return true;
  std::vector<std::string> names{std::string(kind.values[i].name)};
  if (const ValueMeaning* v = value_meaning(kind.keyword, i)) names.emplace_back(v->name_it);
  for (std::string name : names) {
    if (same_ignoring_case(word, name)) return true;
    std::replace(name.begin(), name.end(), ' ', '_');
    if (same_ignoring_case(word, name)) return true;
  }
  return false;
}

// A topic "KEYWORD.VALUE": the record kind it names, or nothing for another topic.
const RecordKind* field_kind(std::string_view topic) {
  const size_t dot = topic.rfind('.');
  return dot == std::string_view::npos ? nullptr : find_record_kind(topic.substr(0, dot));
}

std::optional<std::string> explain_field(const RecordKind& kind, std::string_view topic) {
  const std::string_view word = topic.substr(topic.rfind('.') + 1);
  for (size_t i = 0; i < kind.values.size(); ++i) {
    if (names_value(kind, i, word)) return explain_value(kind, i);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> explain(std::string_view topic) {
  // A code as a diagnostic prints it, "[value-count]" or "[22]", is taken as it is.
  if (topic.size() > 2 && topic.front() == '[' && topic.back() == ']') {
    topic = topic.substr(1, topic.size() - 2);
  }
  int32_t status = 0;
  const auto [end, error] = std::from_chars(topic.data(), topic.data() + topic.size(), status);
  if (error == std::errc() && end == topic.data() + topic.size()) {
    if (how_to_mend(status).empty()) return std::nullopt;
    return explain_status(status);
  }
  if (const DiagnosticCode* code = find_diagnostic_code(topic)) return explain_code(*code);
  if (const RecordKind* kind = field_kind(topic)) return explain_field(*kind, topic);
  if (const RecordKind* kind = find_record_kind(topic)) return explain_kind(*kind);
  return std::nullopt;
}

std::vector<std::string> explain_topics() {
  std::vector<std::string> topics;
  for (const StatusHelp& h : status_help()) topics.push_back(std::to_string(h.status));
  for (const DiagnosticCode& code : diagnostic_codes()) topics.emplace_back(code.name);
  for (const RecordKind& kind : record_kinds()) {
    topics.emplace_back(kind.keyword);
    for (const std::string_view spelling : kind.spellings) topics.emplace_back(spelling);
    for (size_t i = 0; i < kind.values.size(); ++i) {
      const std::string at = std::string(kind.keyword) + ".";
      topics.push_back(at + std::to_string(i + 1));
      std::string name(kind.values[i].name);
      std::replace(name.begin(), name.end(), ' ', '_');
      topics.push_back(at + name);
      if (const ValueMeaning* v = value_meaning(kind.keyword, i)) {
        std::string it(v->name_it);
        std::replace(it.begin(), it.end(), ' ', '_');
        if (it != name) topics.push_back(at + it);
      }
    }
  }
  return topics;
}

std::optional<std::string> nearest_topic(std::string_view topic) {
  std::optional<std::string> best;
  size_t best_distance = 0;
  for (std::string& candidate : explain_topics()) {
    const size_t d = edit_distance(topic, candidate);
    if (d > std::max<size_t>(2, candidate.size() / 3)) continue;
    if (!best || d < best_distance) {
      best = std::move(candidate);
      best_distance = d;
    }
  }
  return best;
}

std::string format_reference() {
  std::string out = "# " + tr("The source texts") + "\n\n<!-- " +
                    tr("Generated by `scripts/format-reference` from the program's own tables; "
                       "do not edit by hand.") +
                    " -->\n\n";
  out +=
      tr("A scenario is compiled from two texts in Windows-1252: the line text `LINE_linea.txt` "
         "and the train text `LINE_TRAIN-.txt`. Each is a stream of fields separated by commas "
         "and line ends; a number field is a whole number with an optional minus sign, and also "
         "ends at a blank. A record is a keyword field followed by a fixed number of values, all "
         "on one line: a missing or an extra value shifts every later field. The reader "
         "recognises a keyword by the words it contains, letter case ignored except in the "
         "general part of the line text; a field holding a hyphen is a separator and is skipped. "
         "Everything before the field `[generale]` is skipped. The line text has a general part, "
         "closed by the first bracketed header such as `[curve]`, and a route part. Positions are "
         "metres from the start of the route.");
  out += "\n\n";
  out +=
      tr("For each value, the tables below say what it means as far as the format tells it, and "
         "where the compilation puts it: a field of a route cell of the `.dat` file (`tipo`, "
         "`valore_1` to `valore_4`, `tempo`, `preavviso`, `montagna`, `velocita`, `pendenza`, "
         "`aderenza`), or of an entry of the `.sim` file's `tabella`. The cell of a position p is "
         "c(p) = p / 50 + 1, rounded.");
  out += "\n\n";
  out +=
      tr("`compila_scenario check` reads both texts strictly as well. Where the reader would "
         "take something other than what the text says, or the files would not hold it, that is "
         "an error: `check` and `compile` exit 1 and write nothing (`--lenient` reads as the "
         "reader does, and tells the errors as warnings). What is legal but likely unintended is "
         "a warning (`--strict` makes it an error too); a note gives the context of the "
         "diagnostic before it. Each record below lists which mistakes are errors and which "
         "warnings. `compila_scenario explain KEYWORD`, `explain KEYWORD.N`, `explain CODE` and "
         "`explain STATUS` print the sections below; `--lang it` prints them in Italian "
         "(docs/format.it.md).");
  out += "\n\n";
  for (const SourceText text : {SourceText::line, SourceText::train}) {
    out += "## " + (text == SourceText::line ? tr("The line text") : tr("The train text")) + "\n\n";
    for (const RecordKind& kind : record_kinds()) {
      if (kind.text == text) out += markdown_kind(kind);
    }
  }
  out += "## " + tr("Diagnostics") + "\n\n" +
         tr("What the strict reading tells, by code (`explain CODE` gives the page).") + "\n\n| " +
         tr("Code") + " | " + tr("Severity") + " | " + tr("Mistake") + " |\n|---|---|---|\n";
  for (const DiagnosticCode& code : diagnostic_codes()) {
    out += "| `" + std::string(code.name) + "` | " + severity_label(code.severity) + " | " +
           tr(code.summary) + " |\n";
  }
  out += "\n";
  out += "## " + tr("Statuses") + "\n\n" +
         tr("A status is a fault that the compilation records; `compile` then writes nothing "
            "unless `--keep-going` is given.") +
         "\n\n| " + tr("Status") + " | " + tr("Meaning") + " | " + tr("How to mend it") +
         " |\n|---|---|---|\n";
  for (const StatusHelp& h : status_help()) {
    out += "| " + std::to_string(h.status) + " | " + tr(status_description(h.status)) + " | " +
           tr(h.mend) + " |\n";
  }
  return out;
}

}  // namespace compila
