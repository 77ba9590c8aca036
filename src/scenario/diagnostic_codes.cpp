/*
 * Holds the table of diagnostic codes and answers two questions from it: what a code means, and
 * which codes a kind of record can give. The table is constant and lives as long as the program,
 * so the span, reference and pointer handed out stay valid. diagnostic_code finds an entry by its
 * place, find_diagnostic_code by its name. codes_of_every_record and codes_of_record return kinds,
 * which diagnostic_code turns into entries; their lists share no kind, so they can be joined
 * without repeats.
 */
#include "scenario/diagnostic_codes.h"

#include <array>

#include "base/messages.h"

namespace compila {

namespace {

using enum WarningKind;
using enum Severity;

// In the order of WarningKind.
constexpr std::array<DiagnosticCode, 24> kCodes{{
    {unknown_keyword, "unknown-keyword", error, N_("a keyword that matches no record"),
     N_("The reader skips a keyword field that matches no record, and then takes each value "
        "after it as one more keyword that matches nothing: the whole record is lost. Mend the "
        "keyword; the message names the nearest one. A field alone on its line loses no value: "
        "that is a warning.")},
    {other_text, "other-text", error, N_("a record of the other text"),
     N_("Each text has records of its own: a line text reader skips a station, a train text "
        "reader skips a gradient, and the record is lost. Move the record to its text.")},
    {misplaced_record, "misplaced-record", error, N_("a record outside its part of the line text"),
     N_("The general records of the line text stand before the first bracketed header (such as "
        "`[curve]`), the route records after it; in the other part the reader skips them. Move "
        "the record into its part.")},
    {repeated_record, "repeated-record", error, N_("a general value given twice"),
     N_("A general value (the route length, a kilometre reference, the clock, the number of "
        "cars...) is given once; when it is given again the later value replaces the earlier. "
        "Keep one.")},
    {value_count, "value-count", error, N_("a record with fewer or more values than its kind has"),
     N_("The reader takes exactly the number of values its record kind has, wherever the line "
        "ends: a record short of a value takes the missing ones from the next line, so the "
        "record there is swallowed and every later field shifts; an extra value is read as a "
        "keyword that matches nothing and is lost. A name or caption cannot hold a comma. Give "
        "the record its values (`explain KEYWORD` lists them).")},
    {number_format, "number-format", error, N_("a number followed by other characters"),
     N_("A number is an optional minus sign and digits, ended by a blank, a comma or the line "
        "end. The reader takes the digits at the start of the field and drops the rest "
        "(`5.7` reads as 5, `30400m` as 30400, `7:15:00` as 7), and a field that does not start "
        "with a digit reads as 0. Write a whole number.")},
    {narrowed_value, "narrowed-value", error, N_("a value that its field in the file cannot hold"),
     N_("Some values are kept in one byte or in 16 bits of the file: a value outside that range "
        "is stored as another value (an adhesion of 300 as 44). Keep the value within the range "
        "that `explain KEYWORD` gives.")},
    {order, "order", error, N_("records out of their order"),
     N_("Gradients, curves, speed limits, adhesions and stations stand in ascending position "
        "order, curves do not overlap, a span ends after it starts, and the first speed limit "
        "and adhesion stand at 0 m. Out of order, a record is dropped or applies elsewhere (a "
        "gradient at 4000 m after one at 18000 m applies from 18050 m). Put the records in "
        "order.")},
    {tab, "tab", error, N_("a tab inside a field"),
     N_("A tab is not a blank for the reader: at the start of a number it makes the number 0, "
        "in a name it is stored in the file. Replace tabs with blanks.")},
    {control_byte, "control-byte", error, N_("a control byte inside a field"),
     N_("A control byte (other than the line ends) is part of the field that holds it: it turns "
        "a number into 0 and is stored in a name. Remove it.")},
    {not_windows_1252, "not-windows-1252", error, N_("a byte that Windows-1252 lacks"),
     N_("The simulator reads names in Windows-1252; a byte that has no character there cannot "
        "be shown. Save the text as Windows-1252 and use its characters only.")},
    {utf8, "utf8", error, N_("a name saved as UTF-8"),
     N_("The texts are Windows-1252: a name saved as UTF-8 is stored byte for byte, so `CITTÀ` "
        "becomes `CITTÃ€` in the file. Save the text as Windows-1252.")},
    {empty_text, "empty-text", error, N_("an empty text"),
     N_("The text holds nothing but blanks and line ends. Give the text of the scenario.")},
    {binary_text, "binary-text", error, N_("a binary file given as a text"),
     N_("The file holds NUL bytes: it is a binary file (a compiled .dat, .sim or _linea.dat, "
        "or a text saved as UTF-16), not a source text. Give the source text.")},
    {missing_record, "missing-record", error, N_("a record that the text needs is missing"),
     N_("A line text needs `[generale]` and a route length, a train text needs `[generale]`: "
        "without them the reader takes none of the records that follow. Add the record.")},
    {same_file, "same-file", error, N_("one file given as both texts"),
     N_("The line text and the train text are two files. Give each its own.")},
    {letter_case, "letter-case", error,
     N_("a general keyword whose letter case the reader tells apart"),
     N_("In the general part of the line text the reader respects letter case for every word "
        "but `lunghezza` and `percorso`: `Progressiva Chilometrica Uno` is no kilometre "
        "reference, and the record is lost. Write the keyword in small letters.")},
    {beyond_route_end, "beyond-route-end", error,
     N_("a place before the route's start or beyond its end"),
     N_("Every place on the route lies between 0 m and the route length of the line text. A "
        "record beyond the end lies in the margin after it, which the simulator does not drive "
        "and the pictures do not show. Move the record, or lengthen the route.")},
    {slowdown_length, "slowdown-length", error, N_("a slowdown that ends on no cell of its own"),
     N_("A slowdown from x over l metres marks its start in the cell of x and its end in the "
        "cell of x + l (one cell per 50 m). A length of 0 or less, or one that ends in the start "
        "cell, leaves the slowdown without an end. Give a length of at least 50 m.")},
    {empty_value, "empty-value", warning, N_("an empty number, read as 0"),
     N_("An empty number field reads as 0. Write the 0 when it is meant, so that the text says "
        "so.")},
    {rounded_value, "rounded-value", warning, N_("a value rounded on its way into the file"),
     N_("A speed is stored in steps of 5 km/h, rounded to the nearest step: 127 km/h is stored "
        "as 125 km/h. Write a multiple of 5.")},
    {unusual_value, "unusual-value", warning, N_("a value far beyond what a line holds"),
     N_("The file holds the value, but it is far beyond what a railway line has: a speed above "
        "300 km/h, a gradient steeper than 60 per mille. Check it.")},
    {station_name, "station-name", warning, N_("an empty or a repeated station name"),
     N_("A station without a name shows an empty line on the driver's sheet, and two stations "
        "of one name cannot be told apart there; a sign without a caption shows nothing. Name "
        "each station once.")},
    {no_station, "no-station", warning, N_("a train text without a station"),
     N_("A train text without a station gives the train no timetable and no stop. Add the "
        "stations.")},
}};

}  // namespace

// The entries come in the order of WarningKind, which is also the order a listing made from this
// span would have.
std::span<const DiagnosticCode> diagnostic_codes() {
  return kCodes;
}

// The kind's number is used directly as the index, with no search and no range check. A new
// WarningKind therefore needs its entry at the same place in kCodes, and the array size raised
// with it: an entry out of place would give another kind's name and explanation without any error.
const DiagnosticCode& diagnostic_code(WarningKind kind) {
  return kCodes[static_cast<size_t>(kind)];
}

// Compares the whole name with letter case, so "tab" is found while "Tab" is not. An unknown name
// gives null, which the caller must test before use. The pointer leads into kCodes and is not to
// be freed.
const DiagnosticCode* find_diagnostic_code(std::string_view name) {
  for (const DiagnosticCode& code : kCodes) {
    if (code.name == name) return &code;
  }
  return nullptr;
}

// These faults come from how fields are read, not from what a record means, so they hold for any
// kind. Together with codes_of_record they cover what one record can give. The kinds in neither
// list concern a whole text or the pair of texts: empty_text, binary_text, missing_record,
// same_file and no_station.
std::vector<WarningKind> codes_of_every_record() {
  return {unknown_keyword, other_text, value_count, number_format, empty_value};
}

// Derives the codes from the properties of the record kind, so a new kind gets most of its codes
// from its description alone. The result keeps the order in which codes are added. For a body kind
// with an order rule, one value on the route and one in speed steps, and no other property set, it
// is order, beyond_route_end, narrowed_value, rounded_value, unusual_value.
std::vector<WarningKind> codes_of_record(const RecordKind& kind) {
  std::vector<WarningKind> codes;
  // Skips a kind already in the list, because the loops below run once per value: a record with
  // two values on the route names beyond_route_end once. The list is short enough for a plain
  // search.
  const auto add = [&](WarningKind k) {
    for (const WarningKind have : codes) {
      if (have == k) return;
    }
    codes.push_back(k);
  };
  if (kind.part != TextPart::body) add(misplaced_record);
  if (kind.case_sensitive) add(letter_case);
  if (kind.once) add(repeated_record);
  // A span can be out of order within itself, by ending before it starts, so it gets this code
  // even when its kind has no order rule towards other records.
  if (kind.order != OrderRule::none || kind.span) add(order);
  // A loop of its own keeps beyond_route_end ahead of the codes for stored values, wherever the
  // route value stands in the record.
  for (const ValueSpec& v : kind.values) {
    if (v.on_route) add(beyond_route_end);
  }
  // This code hangs on the keyword itself, not on a property of the kind. If the keyword is
  // spelled differently in the record table, the code drops out of the list without an error.
  if (kind.keyword == "rallentamento") add(slowdown_length);
  for (const ValueSpec& v : kind.values) {
    // The tests add up for one value: speed_steps gives the narrowed, rounded and unusual codes,
    // gradient the narrowed and unusual ones, and any other narrowing just the first.
    if (v.narrowing != Narrowing::none) add(narrowed_value);
    if (v.narrowing == Narrowing::speed_steps) add(rounded_value);
    if (v.narrowing == Narrowing::speed_steps || v.narrowing == Narrowing::gradient)
      add(unusual_value);
    // The bytes of a text value are kept in the file as they are, so faults of tabs, control bytes
    // and encoding are listed for text values only.
    if (v.width == ValueWidth::text) {
      add(tab);
      add(control_byte);
      add(utf8);
      add(not_windows_1252);
    }
  }
  // These two keywords are also matched by their spelling. station_name covers both the name of a
  // station and the caption of a sign, and comes last in the list.
  if (kind.keyword == "stazione" || kind.keyword == "cartello_indicatore") add(station_name);
  return codes;
}

}  // namespace compila
