#include "scenario/strict_reading.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>
#include <span>

#include "base/messages.h"
#include "base/short_text.h"
#include "scenario/byte_checks.h"
#include "scenario/field_reader.h"
#include "scenario/keyword_suggestion.h"
#include "scenario/record_meanings.h"
#include "scenario/value_checks.h"

namespace compila {

namespace {

// The compilation's own field reader, kept to the strict reading's few needs.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : reader_(std::string(text)) {}

  bool at_end() const { return reader_.at_end(); }
  Field text() { return reader_.next(FieldShape::text); }
  Field number() { return reader_.next(FieldShape::number); }
  // Drops the rest of the line of the field read last.
  void skip_line() { reader_.skip_rest_of_line(); }

 private:
  FieldReader reader_;
};

// A field as it may be quoted in a message: control bytes are escaped.
std::string shown(std::string_view raw) {
  std::string out;
  for (const char ch : raw) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte == '\t') {
      out += "\\t";
    } else if (byte < 0x20 || byte == 0x7F) {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\x%02X", byte);
      out += buffer;
    } else {
      out += ch;
    }
  }
  return out;
}

// Built by appending: GCC 12 warns falsely about some literal-plus-string chains.
std::string quoted(std::string_view raw) {
  std::string out = "`";
  out += accorcia(shown(raw), kEchoedToken);
  out += '`';
  return out;
}

bool is_separator(std::string_view field) {
  return field.find('-') != std::string_view::npos;
}

bool is_header(std::string_view field) {
  return field.find('[') != std::string_view::npos && field.find(']') != std::string_view::npos;
}

std::string value_field(const RecordKind& kind, size_t i) {
  return field_name(kind, i);
}

std::string values_text(size_t n) {
  return trf(n == 1 ? N_("{1} value") : N_("{1} values"), n);
}

std::string metres(int64_t value) {
  return trf("{1} m", value);
}

bool fits(ValueWidth width, int64_t value) {
  switch (width) {
    case ValueWidth::int32:
      return value >= std::numeric_limits<int32_t>::min() &&
             value <= std::numeric_limits<int32_t>::max();
    case ValueWidth::int16:
      return value >= std::numeric_limits<int16_t>::min() &&
             value <= std::numeric_limits<int16_t>::max();
    case ValueWidth::uint8:
      return value >= 0 && value <= 255;
    case ValueWidth::text:
      break;
  }
  return true;
}

// Kept while reading, before they are put in text order and cut to those listed.
constexpr size_t kKeptPerText = 4 * kWarningsListedPerText;

bool is_error(const Diagnostic& w) {
  return w.severity == Severity::error;
}

class TextReading {
 public:
  TextReading(SourceText which, std::string_view text, std::vector<Diagnostic>& out,
              size_t& not_listed, size_t& not_listed_errors, ScenarioSummary& summary,
              std::vector<ListedRecord>& records)
      : which_(which),
        cursor_(text),
        out_(out),
        not_listed_(not_listed),
        not_listed_errors_(not_listed_errors),
        summary_(summary),
        records_(records) {}

  void read_line_text() {
    if (!find_generale()) return;  // the compilation reports it (status 102)
    TextPart part = TextPart::general;
    while (!cursor_.at_end()) {
      const Field f = cursor_.text();
      if (f.raw.empty()) continue;
      if (is_separator(f.raw)) {
        if (!f.ends_line) comment_line_ = f.line;
        continue;
      }
      if (const RecordKind* kind = match(which_, part, f.raw)) {
        read_record(*kind, f);
      } else if (part == TextPart::general && is_header(f.raw)) {
        part = TextPart::route;
        header_ = f.raw;
        header_line_ = f.line;
      } else {
        not_a_record(f, part);
      }
    }
    if (!summary_.route_length) {
      add(WarningKind::missing_record, 0, 0, 0, "",
          say("the line text has no route length record (`lunghezza percorso`)"));
    }
  }

  void read_train_text() {
    if (!find_generale()) {
      add(WarningKind::missing_record, 0, 0, 0, "",
          say("the train text has no `[generale]` field before its end: the reader takes none "
              "of its records"));
      return;
    }
    while (!cursor_.at_end()) {
      const Field f = cursor_.text();
      if (f.raw.empty()) continue;
      if (is_separator(f.raw)) {
        if (!f.ends_line) comment_line_ = f.line;
        continue;
      }
      if (const RecordKind* kind = match(which_, TextPart::body, f.raw)) {
        read_record(*kind, f);
      } else {
        not_a_record(f, TextPart::body);
      }
    }
    if (summary_.stations == 0)
      add(WarningKind::no_station, 0, 0, 0, "", say("the train text holds no station"));
  }

 private:
  struct KindState {
    bool seen = false;
    int line = 0;
    int64_t position = 0;
    int64_t end = 0;
  };

  static const RecordKind* match(SourceText text, TextPart part, std::string_view field) {
    const KeywordField keyword(field);
    for (const RecordKind& kind : record_kinds()) {
      if (kind.text == text && kind.part == part && keyword.matches(kind)) return &kind;
    }
    return nullptr;
  }

  // The diagnostic added, or nothing when the text already gave more than are kept: those
  // are only counted, so that a huge broken text costs no more than a few hundred.
  Diagnostic* add(WarningKind kind, int line, int column, int end_column, std::string field,
                  Message message, std::optional<Severity> severity = std::nullopt) {
    const Severity s = severity.value_or(diagnostic_code(kind).severity);
    if (out_.size() >= kKeptPerText) {
      ++not_listed_;
      if (s == Severity::error) ++not_listed_errors_;
      return nullptr;
    }
    out_.push_back(strict_diagnostic(kind, which_, line, column, end_column, std::move(field),
                                     std::move(message)));
    out_.back().severity = s;
    return &out_.back();
  }
  Diagnostic* add(WarningKind kind, const Field& f, std::string field, Message message,
                  std::optional<Severity> severity = std::nullopt) {
    return add(kind, f.line, f.column, std::max(f.end_column, f.column + 1), std::move(field),
               std::move(message), severity);
  }

  bool find_generale() {
    while (!cursor_.at_end()) {
      if (contiene(cursor_.text().raw, "[generale]")) return !cursor_.at_end();
    }
    return false;
  }

  KindState& state_of(const RecordKind& kind) {
    return states_[static_cast<size_t>(&kind - record_kinds().data())];
  }

  // A keyword field that is no record of its part: say why, and drop the rest of its line,
  // whose values the reader takes as keywords that match nothing.
  void not_a_record(const Field& f, TextPart part) {
    // The fields after a separator on its line are the rest of a comment ("- nota, in
    // salita"): the reader passes over them as it does over the separator.
    if (f.line == comment_line_) {
      cursor_.skip_line();
      return;
    }
    const SourceText other = which_ == SourceText::line ? SourceText::train : SourceText::line;
    const KeywordField keyword(f.raw);
    for (const RecordKind& kind : record_kinds()) {
      if (!keyword.matches(kind)) continue;
      if (kind.text == other) {
        add(WarningKind::other_text, f, tr("keyword"),
            say(other == SourceText::line ? N_("{1} is a record of the line text; the train "
                                               "text reader skips it")
                                          : N_("{1} is a record of the train text; the line "
                                               "text reader skips it"),
                quoted(f.raw)));
      } else if (kind.part == TextPart::general) {
        add(WarningKind::misplaced_record, f, tr("keyword"),
            say("{1} is a general record and stands after the general part, which {2} on "
                "line {3} closed; the reader skips it here",
                quoted(f.raw), quoted(header_), header_line_));
      } else {
        add(WarningKind::misplaced_record, f, tr("keyword"),
            say("{1} is a route record and stands in the general part, before the header "
                "that closes it; the reader skips it here",
                quoted(f.raw)));
      }
      cursor_.skip_line();
      return;
    }
    if (part == TextPart::general) {
      for (const RecordKind& kind : record_kinds()) {
        if (kind.case_sensitive && contiene(f.raw, kind.word_1) && contiene(f.raw, kind.word_2)) {
          Diagnostic* d =
              add(WarningKind::letter_case, f, tr("keyword"),
                  say("{1} is not read as {2}: letter case matters in the general part, and the "
                      "record is lost",
                      quoted(f.raw), record_label(kind)));
          if (d != nullptr) d->fix = std::string(kind.keyword);
          cursor_.skip_line();
          return;
        }
      }
    }
    if (is_header(f.raw)) return;
    // Alone on its line the field loses no value: legal, if likely a slip.
    Diagnostic* d =
        add(WarningKind::unknown_keyword, f, tr("keyword"),
            f.ends_line ? say("{1} matches no record: the reader skips it", quoted(f.raw))
                        : say("{1} matches no record: the reader skips it and the values after it",
                              quoted(f.raw)),
            f.ends_line ? std::optional(Severity::warning) : std::nullopt);
    if (const std::optional<std::string_view> nearest = nearest_keyword(f.raw, which_)) {
      if (d != nullptr) d->fix = std::string(*nearest);
    }
    cursor_.skip_line();
  }

  void read_record(const RecordKind& kind, const Field& keyword) {
    KindState& state = state_of(kind);
    if (kind.once && state.seen) {
      add(WarningKind::repeated_record, keyword, tr("keyword"),
          say("{1} given again (first on line {2}); the later value replaces the earlier",
              record_label(kind), state.line));
    }
    std::array<std::optional<int64_t>, 17> values{};
    std::array<Field, 17> fields{};
    // The values are read as the reader reads them, across line ends; `on_line` counts those
    // on the keyword's line.
    bool ended = keyword.ends_line;
    const size_t count = kind.values.size();
    size_t on_line = count;
    size_t read = 0;
    for (; read < count && !cursor_.at_end(); ++read) {
      if (ended && on_line == count) on_line = read;
      fields[read] =
          kind.values[read].width == ValueWidth::text ? cursor_.text() : cursor_.number();
      ended = fields[read].ends_line;
    }
    if (read < count && on_line == count) on_line = read;
    if (on_line < count && !continues_cleanly(kind, fields, on_line, read)) {
      // A field that is no number at all is the shift's doing (a name where the seconds
      // belong); digits followed by other characters are a fault of their own.
      for (size_t j = 0; j < on_line; ++j) {
        if (kind.values[j].width != ValueWidth::text && parse_number(fields[j].raw).digits)
          check_number(kind, j, fields[j]);
      }
      short_record(kind, keyword, on_line,
                   std::span<const Field>(fields).subspan(on_line, read - on_line));
      return;
    }
    std::array<std::string_view, 17> raw{};
    std::array<bool, 17> told{};
    for (size_t i = 0; i < count; ++i) {
      const size_t before = out_.size();
      if (kind.values[i].width != ValueWidth::text) values[i] = check_number(kind, i, fields[i]);
      raw[i] = fields[i].raw;
      for (size_t w = before; w < out_.size(); ++w) told[i] = told[i] || is_error(out_[w]);
    }
    if (!ended && !cursor_.at_end()) extra_values(kind, fields[count - 1]);
    const ReadRecord record{kind, keyword.line, std::span(values).first(count),
                            std::span(raw).first(count)};
    // A route length that the reader takes as 0 or less places nothing.
    std::optional<int64_t> route_length = summary_.route_length;
    if (route_length && *route_length <= 0) route_length.reset();
    for (ValueFinding& finding : value_checks_.check(record, route_length)) {
      // A value already told as misread is not judged on what the reader made of it.
      if (told[finding.value]) continue;
      add(finding.kind, fields[finding.value], value_field(kind, finding.value),
          Message::plain(std::move(finding.message)), finding.severity);
    }
    if (kind.once && !state.seen) state.line = keyword.line;
    check_order(kind, state, values, fields);
    state.seen = true;
    state.line = kind.once ? state.line : keyword.line;
    count_record(kind, values);
    const Field& place =
        kind.position_value >= 0 ? fields[static_cast<size_t>(kind.position_value)] : keyword;
    records_.push_back(ListedRecord{
        &kind, which_, place.line, place.column, std::max(place.end_column, place.column + 1),
        kind.position_value >= 0 ? values[static_cast<size_t>(kind.position_value)]
                                 : std::nullopt});
  }

  // A record short of values takes the missing ones from the fields after it, as the reader
  // does; a record whose keyword is among them is swallowed. The rest of the last line taken
  // holds values that the reader takes as keywords matching nothing: one consequence of this
  // fault, not told again.
  // A record may go on on the next line: the reader takes its values wherever they stand.
  // That is what the author meant when the lines after it hold just its values, whole
  // numbers all and none empty unless it may be, ending with its last one at a line end;
  // otherwise the record is short and
  // has taken fields that were meant otherwise.
  bool continues_cleanly(const RecordKind& kind, const std::array<Field, 17>& fields,
                         size_t on_line, size_t read) const {
    const size_t count = kind.values.size();
    if (read < count || !fields[count - 1].ends_line) return false;
    for (size_t i = on_line; i < count; ++i) {
      for (const RecordKind& other : record_kinds()) {
        if (other.text == which_ && keyword_matches(other, fields[i].raw)) return false;
      }
      const ValueSpec& spec = kind.values[i];
      if (fields[i].raw.empty()) {
        if (!spec.may_be_empty) return false;  // an empty line is no value
      } else if (spec.width != ValueWidth::text && !parse_number(fields[i].raw).whole) {
        return false;
      }
    }
    return true;
  }

  void short_record(const RecordKind& kind, const Field& keyword, size_t have,
                    std::span<const Field> taken) {
    const size_t count = kind.values.size();
    if (!taken.empty() && !taken.back().ends_line) cursor_.skip_line();
    std::vector<std::pair<const Field*, const RecordKind*>> swallowed;
    for (const Field& f : taken) {
      if (f.line == keyword.line || is_separator(f.raw)) continue;
      for (const RecordKind& other : record_kinds()) {
        if (other.text == which_ && keyword_matches(other, f.raw)) {
          swallowed.emplace_back(&f, &other);
          break;
        }
      }
    }
    std::string message = trf("a {1} record has {2}; this line holds {3}", record_label(kind),
                              values_text(count), have == 0 ? tr("none") : std::to_string(have));
    if (taken.empty()) {
      message += tr(", and the text ends after it");
    } else {
      const Field& first = taken.front();
      message += trf(": the reader takes {1} (line {2}) as its {3}",
                     first.raw.empty() ? tr("an empty field") : quoted(first.raw), first.line,
                     value_label(kind, have));
      if (swallowed.size() == 1) {
        message += trf("; the {1} record on line {2} is lost", record_label(*swallowed[0].second),
                       swallowed[0].first->line);
      } else if (swallowed.size() > 1) {
        message += trf("; {1} records are lost, from line {2} to line {3}", swallowed.size(),
                       swallowed.front().first->line, swallowed.back().first->line);
      } else if (!taken.back().ends_line) {
        // A record whose last value ends a line leaves the fields after it as written.
        message += tr(", and every later field shifts");
      }
      if (taken.size() < count - have) message += tr("; the text ends before its last value");
    }
    Diagnostic* d =
        add(WarningKind::value_count, keyword, tr("keyword"), Message::plain(std::move(message)));
    // The reader stores the short record all the same, with the values it took.
    count_record(kind, {});
    // Each record swallowed is a note at its own place.
    for (const auto& [f, other] : swallowed) {
      if (d == nullptr) break;
      d->related.push_back(RelatedLocation{
          Location{d->where.file, "", f->line, f->column, std::max(f->end_column, f->column + 1)},
          say("this {1} record is read as values of the {2} on line {3}", record_label(*other),
              record_label(kind), keyword.line)});
    }
  }

  void extra_values(const RecordKind& kind, const Field& last) {
    const size_t count = kind.values.size();
    const bool text = kind.values[count - 1].width == ValueWidth::text;
    const Field first = text ? cursor_.text() : cursor_.number();
    size_t extra = 1;
    for (Field f = first; !f.ends_line && !cursor_.at_end(); ++extra) {
      f = text ? cursor_.text() : cursor_.number();
    }
    if (text) {
      const std::string what = value_label(kind, count - 1);
      add(WarningKind::value_count, first, value_field(kind, count - 1),
          say("a {1} {2} cannot hold a comma: the reader takes {3} as the {2} and {4} as the "
              "next keyword",
              record_label(kind), what, quoted(last.raw), quoted(first.raw)));
      return;
    }
    add(WarningKind::value_count, first, tr("extra value"),
        say("a {1} record has {2}; this line holds {3}: the reader takes {4} as the next keyword",
            record_label(kind), values_text(count), count + extra, quoted(first.raw)));
  }

  // The value the reader takes, or nothing when it does not fit its field (the compilation
  // then stops with a status of its own).
  std::optional<int64_t> check_number(const RecordKind& kind, size_t i, const Field& f) {
    const ValueSpec& spec = kind.values[i];
    if (f.raw.empty()) {
      if (!spec.may_be_empty) {
        add(WarningKind::empty_value, f, value_field(kind, i),
            say("the value is empty: the reader takes 0"));
      }
      return 0;
    }
    const ParsedNumber n = parse_number(f.raw);
    if (!n.whole) {
      std::string cleaned_raw(f.raw);
      std::erase_if(cleaned_raw, [](char ch) { return static_cast<unsigned char>(ch) < 0x20; });
      const ParsedNumber cleaned = parse_number(cleaned_raw);
      // A tab or control byte after the digits changes nothing the reader takes, and the
      // byte is told on its own.
      if (!cleaned.whole || cleaned.value != n.value) {
        add(WarningKind::number_format, f, value_field(kind, i),
            say(n.digits ? N_("{1} is not a whole number: the reader takes {2}")
                         : N_("{1} is not a number: the reader takes {2}"),
                quoted(f.raw), n.value));
      } else {
        const bool tab = f.raw.find('\t') != std::string_view::npos;
        add(tab ? WarningKind::tab : WarningKind::control_byte, f, value_field(kind, i),
            say(tab ? N_("a tab follows {1}: the reader takes {1} all the same; write a blank")
                    : N_("a control byte follows {1}: the reader takes {1} all the same"),
                n.value),
            Severity::warning);
      }
    }
    if (n.too_large || !fits(spec.width, n.value)) return std::nullopt;
    // A value that the compilation refuses is told by the compilation alone, once.
    if (spec.narrowing != Narrowing::none && spec.refused_with == 0 &&
        out_of_range(spec, n.value)) {
      add(WarningKind::narrowed_value, f, value_field(kind, i),
          out_of_range_message(spec, n.value));
    }
    return n.value;
  }

  void check_order(const RecordKind& kind, KindState& state,
                   const std::array<std::optional<int64_t>, 17>& values,
                   const std::array<Field, 17>& fields) {
    if (kind.span && values[0] && values[1] && *values[1] < *values[0]) {
      add(WarningKind::order, fields[1], value_field(kind, 1),
          say("the span ends at {1}, before it starts at {2}", metres(*values[1]),
              metres(*values[0])));
    }
    if (kind.position_value < 0 || kind.order == OrderRule::none) return;
    const auto at = static_cast<size_t>(kind.position_value);
    if (!values[at]) return;
    const int64_t p = *values[at];
    const Field& f = fields[at];
    // Named only for a warning: most records are in order.
    const auto field = [&] { return value_field(kind, at); };
    if (!state.seen) {
      if (kind.order == OrderRule::ascending_from_zero && p != 0) {
        add(WarningKind::order, f, field(),
            say("the first {1} record stands at {2}; it must stand at 0 m, as nothing sets "
                "the value before it",
                record_label(kind), metres(p)));
      }
    } else if (p <= state.position) {
      std::string message =
          trf("this {1} at {2} does not come after the one on line {3} at {4}; {1} records "
              "must stand in ascending position order",
              record_label(kind), metres(p), state.line, metres(state.position));
      if (kind.order == OrderRule::disjoint_curves) {
        if (p + values[1].value_or(0) <= state.end) {
          message += tr(": the reader drops it");
        } else {
          message += trf(": only its part after {1} is turned", metres(state.end));
        }
      } else if (kind.position_value == 0 && kind.values.size() == 2) {
        message += trf(": the reader applies it from {1} on", metres(state.position + 50));
      }
      add(WarningKind::order, f, field(), Message::plain(std::move(message)));
    } else if (kind.order == OrderRule::disjoint_curves && p < state.end) {
      add(WarningKind::order, f, field(),
          say("this curve starts at {1}, inside the curve on line {2} ({3} to {4}); only its "
              "part after {4} is turned",
              metres(p), state.line, metres(state.position), metres(state.end)));
    }
    // A record out of order takes effect after the one before it, which stays the mark.
    if (p > state.position || !state.seen) state.position = p;
    if (kind.order == OrderRule::disjoint_curves)
      state.end = std::max(state.end, p + values[1].value_or(0));
  }

  void count_record(const RecordKind& kind, const std::array<std::optional<int64_t>, 17>& values) {
    if (kind.keyword == "lunghezza percorso") summary_.route_length = values[0].value_or(0);
    if (kind.keyword == "stazione") ++summary_.stations;
    if (kind.keyword == "segnale") ++summary_.signals;
    if (kind.keyword == "rallentamento") ++summary_.slowdowns;
  }

  SourceText which_;
  Cursor cursor_;
  std::vector<Diagnostic>& out_;
  size_t& not_listed_;
  size_t& not_listed_errors_;
  ScenarioSummary& summary_;
  std::vector<ListedRecord>& records_;
  std::array<KindState, 32> states_{};
  std::string_view header_;
  int header_line_ = 0;
  ValueChecks value_checks_;
  int comment_line_ = 0;  // the line of a separator that the line's other fields follow
};

// Faults of one kind in the bytes of a text are one fault of the author (a text saved in the
// wrong encoding, tabs for blanks): the first is told, with the count of the others.
void fold_byte_faults(std::vector<Diagnostic>& all) {
  std::vector<Diagnostic> kept;
  std::vector<size_t> others;
  const auto is_byte_fault = [](const Diagnostic& d) {
    for (const WarningKind kind : {WarningKind::tab, WarningKind::control_byte, WarningKind::utf8,
                                   WarningKind::not_windows_1252}) {
      if (d.code == warning_kind_name(kind)) return true;
    }
    return false;
  };
  for (Diagnostic& d : all) {
    const bool bytes = is_byte_fault(d);
    size_t first = kept.size();
    for (size_t i = 0; bytes && i < kept.size() && first == kept.size(); ++i) {
      if (kept[i].code == d.code && kept[i].severity == d.severity) first = i;
    }
    if (first < kept.size()) {
      ++others[first];
      continue;
    }
    kept.push_back(std::move(d));
    others.push_back(0);
  }
  for (size_t i = 0; i < kept.size(); ++i) {
    if (others[i] > 0) {
      kept[i].message = Message::plain(kept[i].message.text() +
                                       trf(" ({1} more like it in this text)", others[i]));
    }
  }
  all = std::move(kept);
}

void read_text(SourceText which, std::string_view text, StrictReport& report) {
  std::vector<Diagnostic> bytes;
  std::vector<Diagnostic> records;
  if (check_bytes(text, which, bytes)) {
    TextReading reading(which, text, records, report.not_listed, report.not_listed_errors,
                        report.summary, report.records);
    if (which == SourceText::line) {
      reading.read_line_text();
    } else {
      reading.read_train_text();
    }
  }
  std::vector<Diagnostic> all = std::move(bytes);
  all.insert(all.end(), records.begin(), records.end());
  std::stable_sort(all.begin(), all.end(), [](const Diagnostic& a, const Diagnostic& b) {
    return a.where.line != b.where.line ? a.where.line < b.where.line
                                        : a.where.column < b.where.column;
  });
  fold_byte_faults(all);
  if (all.size() > kWarningsListedPerText) {
    for (size_t i = kWarningsListedPerText; i < all.size(); ++i) {
      ++report.not_listed;
      if (all[i].severity == Severity::error) ++report.not_listed_errors;
    }
    all.resize(kWarningsListedPerText);
  }
  report.warnings.insert(report.warnings.end(), all.begin(), all.end());
}

}  // namespace

StrictReport strict_reading(std::string_view line_text, std::string_view train_text,
                            bool same_file) {
  StrictReport report;
  read_text(SourceText::line, line_text, report);
  if (same_file) {
    report.warnings.push_back(
        strict_diagnostic(WarningKind::same_file, SourceText::train, 0, 0, 0, "",
                          say("the line text is given as the train text too")));
  } else {
    read_text(SourceText::train, train_text, report);
  }
  return report;
}

size_t StrictReport::count(Severity severity) const {
  size_t n = severity == Severity::error ? not_listed_errors : 0;
  for (const Diagnostic& d : warnings) n += d.severity == severity ? 1 : 0;
  return n;
}

Diagnostic strict_diagnostic(WarningKind kind, SourceText text, int line, int column,
                             int end_column, std::string field, Message message) {
  Diagnostic d;
  d.severity = diagnostic_code(kind).severity;
  d.code = std::string(warning_kind_name(kind));
  d.where.file = text == SourceText::line ? DiagnosticFile::line_text : DiagnosticFile::train_text;
  d.where.line = line;
  d.where.column = column;
  d.where.end_column = end_column;
  d.field = std::move(field);
  d.message = std::move(message);
  return d;
}

std::string_view warning_kind_name(WarningKind kind) {
  return diagnostic_code(kind).name;
}

}  // namespace compila
