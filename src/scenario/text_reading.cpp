#include "scenario/text_reading.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <utility>

#include "base/messages.h"
#include "scenario/field_quoting.h"
#include "scenario/keyword_suggestion.h"
#include "scenario/number_reading.h"
#include "scenario/record_meanings.h"
#include "scenario/record_order.h"
#include "scenario/record_scan.h"
#include "scenario/value_checks.h"
#include "scenario/value_count.h"

namespace compila {

namespace {

class TextReading {
 public:
  TextReading(std::string_view text, StrictListing& listing, ScenarioSummary& summary,
              std::vector<ListedRecord>& records)
      : which_(listing.text()),
        reader_(FieldReader::over(text)),
        listing_(listing),
        summary_(summary),
        records_(records) {}

  void read_line_text() {
    if (!find_generale()) return;  // the compilation reports it (status 102)
    TextPart part = TextPart::general;
    while (!reader_.at_end()) {
      const Field f = reader_.next(FieldShape::text);
      if (f.raw.empty()) continue;
      if (is_separator_field(f.raw)) {
        if (!f.ends_line) comment_line_ = f.line;
        continue;
      }
      if (const RecordKind* kind = record_kind_in(which_, part, f.raw)) {
        read_record(*kind, f);
      } else if (part == TextPart::general && is_header_field(f.raw)) {
        part = TextPart::route;
        header_ = f.raw;
        header_line_ = f.line;
      } else {
        not_a_record(f, part);
      }
    }
    if (!summary_.route_length) {
      listing_.add(WarningKind::missing_record, 0, 0, 0, "",
                   say("the line text has no route length record (`lunghezza percorso`)"));
    }
  }

  void read_train_text() {
    if (!find_generale()) {
      listing_.add(
          WarningKind::missing_record, 0, 0, 0, "",
          say("the train text has no `[generale]` field before its end: the reader takes none "
              "of its records"));
      return;
    }
    while (!reader_.at_end()) {
      const Field f = reader_.next(FieldShape::text);
      if (f.raw.empty()) continue;
      if (is_separator_field(f.raw)) {
        if (!f.ends_line) comment_line_ = f.line;
        continue;
      }
      if (const RecordKind* kind = record_kind_in(which_, TextPart::body, f.raw)) {
        read_record(*kind, f);
      } else {
        not_a_record(f, TextPart::body);
      }
    }
    if (summary_.stations == 0)
      listing_.add(WarningKind::no_station, 0, 0, 0, "", say("the train text holds no station"));
  }

 private:
  bool find_generale() {
    while (!reader_.at_end()) {
      if (contains(reader_.next(FieldShape::text).raw, "[generale]")) return !reader_.at_end();
    }
    return false;
  }

  OrderMark& mark_of(const RecordKind& kind) {
    return marks_[static_cast<size_t>(&kind - record_kinds().data())];
  }

  // A keyword field that is no record of its part: say why, and drop the rest of its line,
  // whose values the reader takes as keywords that match nothing.
  void not_a_record(const Field& f, TextPart part) {
    // The fields after a separator on its line are the rest of a comment ("- nota, in
    // salita"): the reader passes over them as it does over the separator.
    if (f.line == comment_line_) {
      reader_.skip_rest_of_line();
      return;
    }
    const SourceText other = which_ == SourceText::line ? SourceText::train : SourceText::line;
    const KeywordField keyword(f.raw);
    for (const RecordKind& kind : record_kinds()) {
      if (!keyword.matches(kind)) continue;
      if (kind.text == other) {
        listing_.add(
            WarningKind::other_text, f, tr("keyword"),
            say(other == SourceText::line ? N_("{1} is a record of the line text; the train "
                                               "text reader skips it")
                                          : N_("{1} is a record of the train text; the line "
                                               "text reader skips it"),
                quoted_field(f.raw)));
      } else if (kind.part == TextPart::general) {
        listing_.add(WarningKind::misplaced_record, f, tr("keyword"),
                     say("{1} is a general record and stands after the general part, which {2} on "
                         "line {3} closed; the reader skips it here",
                         quoted_field(f.raw), quoted_field(header_), header_line_));
      } else {
        listing_.add(WarningKind::misplaced_record, f, tr("keyword"),
                     say("{1} is a route record and stands in the general part, before the header "
                         "that closes it; the reader skips it here",
                         quoted_field(f.raw)));
      }
      reader_.skip_rest_of_line();
      return;
    }
    if (part == TextPart::general) {
      for (const RecordKind& kind : record_kinds()) {
        if (kind.case_sensitive && contains(f.raw, kind.word_1) && contains(f.raw, kind.word_2)) {
          Diagnostic* d = listing_.add(
              WarningKind::letter_case, f, tr("keyword"),
              say("{1} is not read as {2}: letter case matters in the general part, and the "
                  "record is lost",
                  quoted_field(f.raw), record_label(kind)));
          if (d != nullptr) d->fix = std::string(kind.keyword);
          reader_.skip_rest_of_line();
          return;
        }
      }
    }
    if (is_header_field(f.raw)) return;
    // Alone on its line the field loses no value: legal, if likely a slip.
    Diagnostic* d = listing_.add(
        WarningKind::unknown_keyword, f, tr("keyword"),
        f.ends_line ? say("{1} matches no record: the reader skips it", quoted_field(f.raw))
                    : say("{1} matches no record: the reader skips it and the values after it",
                          quoted_field(f.raw)),
        f.ends_line ? std::optional(Severity::warning) : std::nullopt);
    if (const std::optional<std::string_view> nearest = nearest_keyword(f.raw, which_)) {
      if (d != nullptr) d->fix = std::string(*nearest);
    }
    reader_.skip_rest_of_line();
  }

  void read_record(const RecordKind& kind, const Field& keyword) {
    OrderMark& mark = mark_of(kind);
    if (kind.once && mark.seen) {
      listing_.add(WarningKind::repeated_record, keyword, tr("keyword"),
                   say("{1} given again (first on line {2}); the later value replaces the earlier",
                       record_label(kind), mark.line));
    }
    std::array<std::optional<int64_t>, 17> values{};
    std::array<Field, 17> fields{};
    // The values are read as the reader reads them, across line ends; `on_line` counts those
    // on the keyword's line.
    bool ended = keyword.ends_line;
    const size_t count = kind.values.size();
    size_t on_line = count;
    size_t read = 0;
    for (; read < count && !reader_.at_end(); ++read) {
      if (ended && on_line == count) on_line = read;
      fields[read] = kind.values[read].width == ValueWidth::text ? reader_.next(FieldShape::text)
                                                                 : reader_.next(FieldShape::number);
      ended = fields[read].ends_line;
    }
    if (read < count && on_line == count) on_line = read;
    if (on_line < count && !continues_cleanly(kind, which_, fields, on_line, read)) {
      // A field that is no number at all is the shift's doing (a name where the seconds
      // belong); digits followed by other characters are a fault of their own.
      for (size_t j = 0; j < on_line; ++j) {
        if (kind.values[j].width != ValueWidth::text && parse_number(fields[j].raw).digits)
          read_number_value(kind, j, fields[j], listing_);
      }
      tell_short_record(kind, keyword, on_line,
                        std::span<const Field>(fields).subspan(on_line, read - on_line), reader_,
                        listing_);
      // The reader stores the short record all the same, with the values it took.
      count_record(kind, {});
      return;
    }
    std::array<std::string_view, 17> raw{};
    std::array<bool, 17> told{};
    for (size_t i = 0; i < count; ++i) {
      const size_t before = listing_.kept().size();
      if (kind.values[i].width != ValueWidth::text)
        values[i] = read_number_value(kind, i, fields[i], listing_);
      raw[i] = fields[i].raw;
      for (size_t w = before; w < listing_.kept().size(); ++w)
        told[i] = told[i] || listing_.kept()[w].severity == Severity::error;
    }
    if (!ended && !reader_.at_end()) tell_extra_values(kind, fields[count - 1], reader_, listing_);
    const ReadRecord record{kind, keyword.line, std::span(values).first(count),
                            std::span(raw).first(count)};
    // A route length that the reader takes as 0 or less places nothing.
    std::optional<int64_t> route_length = summary_.route_length;
    if (route_length && *route_length <= 0) route_length.reset();
    for (ValueFinding& finding : value_checks_.check(record, route_length)) {
      // A value already told as misread is not judged on what the reader made of it.
      if (told[finding.value]) continue;
      listing_.add(finding.kind, fields[finding.value], field_name(kind, finding.value),
                   std::move(finding.message), finding.severity);
    }
    // The mark's line is that of the record that set it: a general record's first, a placed
    // record's that moved the mark on (one out of order leaves it where it was).
    const bool first = !mark.seen;
    const int64_t before = mark.position;
    check_order(kind, mark, values, fields, listing_);
    if (first || (!kind.once && mark.position != before)) mark.line = keyword.line;
    mark.seen = true;
    count_record(kind, values);
    const Field& place =
        kind.position_value >= 0 ? fields[static_cast<size_t>(kind.position_value)] : keyword;
    records_.push_back(ListedRecord{
        &kind, which_, place.line, place.column, std::max(place.end_column, place.column + 1),
        kind.position_value >= 0 ? values[static_cast<size_t>(kind.position_value)]
                                 : std::nullopt});
  }

  void count_record(const RecordKind& kind, const std::array<std::optional<int64_t>, 17>& values) {
    if (kind.keyword == "lunghezza percorso") summary_.route_length = values[0].value_or(0);
    if (kind.keyword == "stazione") ++summary_.stations;
    if (kind.keyword == "segnale") ++summary_.signals;
    if (kind.keyword == "rallentamento") ++summary_.slowdowns;
  }

  SourceText which_;
  FieldReader reader_;
  StrictListing& listing_;
  ScenarioSummary& summary_;
  std::vector<ListedRecord>& records_;
  std::array<OrderMark, 32> marks_{};
  std::string_view header_;
  int header_line_ = 0;
  ValueChecks value_checks_;
  int comment_line_ = 0;  // the line of a separator that the line's other fields follow
};

}  // namespace

void read_records(std::string_view text, StrictListing& listing, ScenarioSummary& summary,
                  std::vector<ListedRecord>& records) {
  TextReading reading(text, listing, summary, records);
  if (listing.text() == SourceText::line) {
    reading.read_line_text();
  } else {
    reading.read_train_text();
  }
}

}  // namespace compila
