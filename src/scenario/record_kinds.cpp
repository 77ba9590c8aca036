/*
 * Holds the table of record kinds for both source texts and answers questions about it. Small
 * builders and arrays describe the values of each kind, and kKinds ties them to keywords, matching
 * words, order rules and examples. A field is matched to a kind by two words it must contain, with
 * a set of bytes as a quick test beforehand. The value side works from a ValueSpec: it tests a
 * number against the range, computes what a narrowed number is stored as and words the message.
 * The table order matters, since lookups return the first kind that fits.
 */
#include "scenario/record_kinds.h"

#include <array>
#include <limits>
#include <stdexcept>
#include <string>

#include "base/messages.h"
#include "base/text_encoding.h"
#include "scenario/diagnostic.h"

#include "scenario/field_reader.h"
#include "scenario/file_records.h"

namespace compila {

namespace {

constexpr int64_t kMin32 = std::numeric_limits<int32_t>::min();
constexpr int64_t kMax32 = std::numeric_limits<int32_t>::max();
constexpr int64_t kMin16 = std::numeric_limits<int16_t>::min();
constexpr int64_t kMax16 = std::numeric_limits<int16_t>::max();
// The upper bound, in metres, of route positions and lengths in this table, except the slowdown's
// `l`, which may take the whole 32-bit range.
constexpr int64_t kMaxRoute = 1000000;

// The final `true` is set on the values that are places on the route and left off lengths and
// offsets. A position outside its range has no status here (0) and no narrowing, so
// read_number_value returns it without a message.
constexpr ValueSpec position(std::string_view name = "position") {
  return {name, "m", ValueWidth::int32, 0, kMaxRoute, Narrowing::none, false, "", 0, true};
}
// The range is that of the width itself, so a value that passes fits() can never be out of range.
// The same holds for whole16 and byte8.
constexpr ValueSpec whole32(std::string_view name, std::string_view note = "") {
  return {name, "", ValueWidth::int32, kMin32, kMax32, Narrowing::none, false, note};
}
constexpr ValueSpec whole16(std::string_view name, std::string_view unit = "",
                            std::string_view note = "") {
  return {name, unit, ValueWidth::int16, kMin16, kMax16, Narrowing::none, false, note};
}
constexpr ValueSpec byte8(std::string_view name, std::string_view note = "") {
  return {name, "", ValueWidth::uint8, 0, 255, Narrowing::none, false, note};
}
// A board's values are the ones that may be left empty: read_number_value then returns 0 and lists
// nothing.
constexpr ValueSpec board(std::string_view name) {
  return {name, "", ValueWidth::int32, kMin32, kMax32, Narrowing::none, true, "empty reads as 0"};
}

constexpr std::array kRouteLength{ValueSpec{"length", "m", ValueWidth::int32, 0, kMaxRoute,
                                            Narrowing::none, false, "at most 1000000 (status 1)",
                                            1}};
constexpr std::array kReference{ValueSpec{"start", "m", ValueWidth::int32, 0, kMaxRoute,
                                          Narrowing::none, false, "a multiple of 50", 0, true},
                                ValueSpec{"kilometre offset", "m", ValueWidth::int32, -kMaxRoute,
                                          kMaxRoute, Narrowing::none, false, "a multiple of 50"},
                                ValueSpec{"flag", "", ValueWidth::int32, 0, 1}};
constexpr std::array kBackground{whole32("value", "stored unchanged")};
constexpr std::array kRepetition{
    ValueSpec{"from", "m", ValueWidth::int32, 0, kMaxRoute, Narrowing::none, false,
              "a multiple of 50", 0, true},
    ValueSpec{"to", "m", ValueWidth::int32, 0, kMaxRoute, Narrowing::none, false,
              "a multiple of 50; 0 means no repetition", 0, true}};

// The bounds are the gradients that the bytes 0 and 0xFF stand for, so they follow gradient_of if
// the coding changes. Status 25 makes a value outside them a refusal: read_number_value returns it
// untold and leaves the message to the compilation.
constexpr std::array kGradient{
    position(),
    ValueSpec{"gradient", "per mille", ValueWidth::int32, gradient_of(0), gradient_of(0xFF),
              Narrowing::gradient, false, "stored as gradient + 100 in one byte", 25}};
constexpr std::array kCurve{position("start"),
                            ValueSpec{"length", "m", ValueWidth::int32, 0, kMaxRoute}};
constexpr std::array kMontagna{position("inizio"), position("fine"),
                               whole32("tipo", "above 10: filler cells every 200 m")};
// The order is the order of the fields in the record, and other code counts by it: index 1 is
// `vas` and index 5 is `vad`.
constexpr std::array kBoard{position("posizione"), board("vas"),      board("vbs"),
                            board("vcs"),          board("strisces"), board("vad"),
                            board("vbd"),          board("vcd"),      board("strisced")};
constexpr std::array kCaption{
    position(), ValueSpec{"caption", "", ValueWidth::text, 0, 0, Narrowing::none, false,
                          "runs to the line end; cannot hold a comma"}};

constexpr std::array kBraking{whole32("percentage", "stored unchanged")};
constexpr std::array kCars{whole32("count", "stored unchanged")};
// 1277 is the last speed whose nearest step of 5 still has a number that fits a byte: 1277 / 5 =
// 255.4 rounds to 255, while 1278 / 5 = 255.6 rounds to 256.
constexpr std::array kSpeed{
    position(), ValueSpec{"speed", "km/h", ValueWidth::int32, 0, 1277, Narrowing::speed_steps,
                          false, "stored in steps of 5 km/h in one byte", 25}};
// No status is given, so refused_with stays 0 and a value outside 0 to 255 is told as narrowed:
// 300 is stored as 300 - 256 = 44.
constexpr std::array kAdhesion{
    position(), ValueSpec{"adhesion", "", ValueWidth::int32, 0, 255, Narrowing::low_byte, false,
                          "stored in one byte"}};
constexpr std::array kClock{ValueSpec{"hours", "h", ValueWidth::int16, 0, 23},
                            ValueSpec{"minutes", "min", ValueWidth::int16, 0, 59},
                            ValueSpec{"seconds", "s", ValueWidth::int16, 0, 59}};
constexpr std::array kSand{whole16("value", "", "stored unchanged")};
constexpr std::array kSignal{
    position("posizione"),
    whole32("sx"),
    whole32("s1"),
    whole32("s2"),
    whole32("s3"),
    whole32("rapp"),
    whole32("dx"),
    whole32("d1"),
    whole32("d2"),
    whole32("d3"),
    ValueSpec{"tempo", "", ValueWidth::int32, 0, 255, Narrowing::low_byte, false,
              "stored in one byte when sx is 2; 1 to 100 become 101"}};
constexpr std::array kSlowdown{position("x"),
                               ValueSpec{"v", "km/h", ValueWidth::int32, kMin32, kMax32},
                               ValueSpec{"l", "m", ValueWidth::int32, kMin32, kMax32},
                               whole32("f_tt"),
                               whole32("f_ta", "not 0: four approach cells before the board"),
                               whole32("d_v")};
// Only the upper bound can be passed, as the lowest is the 32-bit minimum. 40000 is above 32767
// and is told as stored as 40000 - 65536 = -25536; a negative value is in range and nothing is
// told.
constexpr std::array kAbbattimento{
    position(), ValueSpec{"value", "", ValueWidth::int32, kMin32, kMax16, Narrowing::signed_16,
                          false, "above 0: stored with the mark as a signed 16-bit number"}};
// The fields are in record order, with the name last because it runs to the line end. The byte8
// values are limited by their width: 256 for `kind` does not fit, so read_number_value returns
// nothing. The time values are 32-bit here but 16-bit in the clock record.
constexpr std::array kStation{
    ValueSpec{"position", "m", ValueWidth::int32, 0, kMaxRoute, Narrowing::none, false,
              "a multiple of 50 (status 8)", 0, true},
    byte8("kind", "25 and above: no stop cell"),
    ValueSpec{"length", "m", ValueWidth::int32, 0, kMaxRoute, Narrowing::none, false,
              "a multiple of 100 (status 9)"},
    byte8("value 4"),
    byte8("value 5", "0 for the first station and below 600 m"),
    byte8("extension flag", "not 0: the area ends 50 m later"),
    whole16("value 7"),
    whole16("value 8"),
    byte8("value 9"),
    whole16("value 10"),
    whole16("value 11"),
    whole16("value 12"),
    byte8("value 13"),
    ValueSpec{"hours", "h", ValueWidth::int32, 0, 23},
    ValueSpec{"minutes", "min", ValueWidth::int32, 0, 59},
    ValueSpec{"seconds", "s", ValueWidth::int32, 0, 59},
    ValueSpec{"name", "", ValueWidth::text, 0, 0, Narrowing::none, false,
              "runs to the line end; cannot hold a comma"}};

// Two sides times six classes. They share one kind, whose keyword is `curvas4`; the word `curva`
// matches each of them.
constexpr std::array<std::string_view, 12> kCurveSpellings{
    "curvas1", "curvas2", "curvas3", "curvas4", "curvas5", "curvas6",
    "curvad1", "curvad2", "curvad3", "curvad4", "curvad5", "curvad6"};

using enum SourceText;
using enum TextPart;
using enum OrderRule;

// The two strings after the text and its part are word_1 and word_2, which a field must both
// contain; an empty second word asks for nothing more. They must keep the kinds apart:
// `cartello_indicatore` holds `indicat` but not `indicatori_v`, and `indicatori_vmax` lacks
// `cartello`. The plain `none` here is that of OrderRule; the one of Narrowing is written in full.
// The meanings of the line records follow this order too, so a new or moved line record needs the
// same change there.
const std::array kKinds{
    RecordKind{"route length", "lunghezza percorso", line, general, "lunghezza", "percorso", false,
               kRouteLength, -1, none, false, true,
               "the length of the route; sizes the route cells, so it comes first",
               "lunghezza percorso,    310000"},
    RecordKind{"kilometre reference 3", "progressiva chilometrica tre", line, general, "tre",
               "progressiva", true, kReference, -1, none, false, true,
               "from start on, the kilometric progressive is the route position plus the offset",
               "progressiva chilometrica tre,    236000,    -236000,    0"},
    RecordKind{"kilometre reference 2", "progressiva chilometrica due", line, general, "due",
               "progressiva", true, kReference, -1, none, false, true, "as kilometre reference 3",
               "progressiva chilometrica due,    75000,    -75000,    0"},
    RecordKind{"kilometre reference 1", "progressiva chilometrica uno", line, general, "uno",
               "progressiva", true, kReference, -1, none, false, true, "as kilometre reference 3",
               "progressiva chilometrica uno,    0,    91000,    0"},
    RecordKind{"background 1", "sfondo uno", line, general, "sfondo", "uno", true, kBackground, -1,
               none, false, true, "a background value for the simulator", "sfondo uno,    1"},
    RecordKind{"background 2", "sfondo due", line, general, "sfondo", "due", true, kBackground, -1,
               none, false, true, "a background value for the simulator", "sfondo due,    74200"},
    RecordKind{"background 3", "sfondo tre", line, general, "sfondo", "tre", true, kBackground, -1,
               none, false, true, "a background value for the simulator", "sfondo tre,    35600"},
    RecordKind{"signal repetition", "ripetizione segnali 4 codici", line, general, "segnali",
               "ripetizione", true, kRepetition, -1, none, false, true,
               "where signals are repeated in the cab; the keyword holds the code count, 4 or 9",
               "ripetizione segnali 4 codici,    0,    257000"},
    RecordKind{"gradient", "pendenza", line, route, "pendenza", "", false, kGradient, 0, ascending,
               false, false, "the gradient from the position up to the next one",
               "pendenza,  30400,   6"},
    RecordKind{"curve", "curvas4", line, route, "curva", "", false, kCurve, 0, disjoint_curves,
               false, false,
               "a curve; the keyword holds the side (s left, d right) and the class 1 to 6 "
               "(radius 10000, 5000, 2500, 1000, 500, 333 m)",
               "curvas4,  2000,  100", kCurveSpellings},
    RecordKind{"montagna span", "montagna", line, route, "montagna", "", false, kMontagna, 0, none,
               true, false, "a span of kind tipo from inizio to fine",
               "montagna,   35300,  36000,  11"},
    RecordKind{"speed-limit board", "indicatori_vmax", line, route, "indicatori_v", "", false,
               kBoard, 0, none, false, false, "a line-side speed-limit board",
               "indicatori_vmax,  900,  140,  160,  160,  0,  ,  ,  ,  0"},
    RecordKind{"sign caption", "cartello_indicatore", line, route, "indicat", "cartello", false,
               kCaption, 0, none, false, false, "a sign with its caption",
               "cartello_indicatore,  68500,   (PONTE          )(FIUME ZEMBRIOLA)"},
    RecordKind{"braked-weight percentage", "percentuale massa frenata", train, body, "frenata",
               "massa", false, kBraking, -1, none, false, true, "the train's braked weight",
               "percentuale massa frenata,    125"},
    RecordKind{"number of cars", "numero vetture", train, body, "vetture", "", false, kCars, -1,
               none, false, true, "the number of cars of the train", "numero vetture,    10"},
    RecordKind{"speed limit", "velocita", train, body, "velocit", "", false, kSpeed, 0,
               ascending_from_zero, false, false, "the speed limit from the position onward",
               "velocita,   17200,   145"},
    RecordKind{"adhesion", "aderenza", train, body, "aderenza", "", false, kAdhesion, 0,
               ascending_from_zero, false, false, "the adhesion from the position onward",
               "aderenza,   0,    100"},
    RecordKind{"clock", "orologio", train, body, "orologio", "", false, kClock, -1, none, false,
               true, "the clock time at the start",
               "orologio,    13              40            30"},
    RecordKind{"sand", "sabbia", train, body, "sabbia", "", false, kSand, -1, none, false, true,
               "the sand value", "sabbia,    0"},
    RecordKind{"signal", "segnale", train, body, "segnale", "", false, kSignal, 0, none, false,
               false, "a signal and its aspects",
               "segnale,   74300,   2, 2, 3,  1, 1,    2,  2,1,1, 210"},
    RecordKind{"slowdown", "rallentamento", train, body, "rallentamento", "", false, kSlowdown, 0,
               none, false, false, "a slowdown from x over l metres at v km/h",
               "rallentamento,   53900,    50,  300, 0,  1,  50"},
    RecordKind{"abbattimento mark", "abbattimento", train, body, "abbattimento", "", false,
               kAbbattimento, 0, none, false, false,
               "marks one route cell; a value above 0 is stored with the mark",
               "abbattimento,   12000,   180"},
    RecordKind{"station", "stazione", train, body, "stazione", "", false, kStation, 0, ascending,
               false, false, "a station with its timetable time",
               "stazione,     300,  2,  800,  0, 0, 0,  1,1,0,  4,1,1,    1,  13,41, 0, "
               "TORVELLANZA"},
};

// Folds A to Z only and does not depend on the locale; accented letters stay as they are.
char lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Compares whole strings, so a keyword with extra blanks or a suffix is not the same.
bool same_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

std::span<const RecordKind> record_kinds() {
  return kKinds;
}

// Both words are looked for independently, so their order and what stands between them do not
// count. `curvad3` matches the curve kind because it contains `curva`.
bool keyword_matches(const RecordKind& kind, std::string_view field) {
  const bool ignore_case = !kind.case_sensitive;
  return contains(field, kind.word_1, ignore_case) && contains(field, kind.word_2, ignore_case);
}

namespace {

// The set has one bit for each of the 256 byte values, in four 64-bit words: the top two bits of
// the byte pick the word and the low six the bit. `e` is 101, so it sets bit 37 of word 1. The
// 64-bit one is needed because shifts go up to 63.
void add_byte(KeywordField::Bytes& set, unsigned char c) {
  set[c >> 6] |= uint64_t{1} << (c & 63);
}

// Whether every byte of `need` is in `have`.
bool holds(const KeywordField::Bytes& have, const KeywordField::Bytes& need) {
  // Each term keeps the bits that are needed but missing; a single one makes the result nonzero
  // and the answer false.
  return ((need[0] & ~have[0]) | (need[1] & ~have[1]) | (need[2] & ~have[2]) |
          (need[3] & ~have[3])) == 0;
}

// The bytes of each kind's two words, in lower case: every byte the field must hold, in its
// lower case, for the kind to match, whether or not the kind ignores letter case.
const auto kWordBytes = [] {
  // The sets start out empty, so an empty second word adds no condition. Entry k belongs to
  // kKinds[k], and since the initialiser reads kKinds, this table has to stay below it.
  std::array<KeywordField::Bytes, std::size(kKinds)> t{};
  for (size_t k = 0; k < t.size(); ++k) {
    for (std::string_view word : {kKinds[k].word_1, kKinds[k].word_2}) {
      // The cast keeps bytes from 0x80 up positive where char is signed; add_byte shifts the byte
      // to get an index.
      for (char c : word) add_byte(t[k], lowercase_1252(static_cast<unsigned char>(c)));
    }
  }
  return t;
}();

// A quick refusal, not a match: it ignores the order and number of bytes, so `abbasi` passes for
// `sabbia` and the word search has to decide. The index comes from the address, so `kind` must be
// an element of kKinds itself; a copy would give a meaningless index.
bool may_name(const KeywordField::Bytes& field, const RecordKind& kind) {
  return holds(field, kWordBytes[static_cast<size_t>(&kind - kKinds.data())]);
}

}  // namespace

// The byte set is built once here, so that one field can be tried against many kinds without a
// word search for each.
KeywordField::KeywordField(std::string_view field) : field_(field) {
  for (char c : field) add_byte(lower_, lowercase_1252(static_cast<unsigned char>(c)));
}

// The result is that of keyword_matches as long as the quick test never drops a true match. For
// that, lowercase_1252 must treat as equal every pair of letters that the search treats as equal.
bool KeywordField::matches(const RecordKind& kind) const {
  return may_name(lower_, kind) && keyword_matches(kind, field_);
}

// Leaves the kind's own case rule aside. A field that passes here but not in matches() therefore
// has the right words in the wrong letter case.
bool KeywordField::names_ignoring_case(const RecordKind& kind) const {
  return may_name(lower_, kind) && contains(field_, kind.word_1) && contains(field_, kind.word_2);
}

// Takes a full keyword or a field that contains the kind's words, in any letter case, and gives
// null when nothing fits, so callers must check.
const RecordKind* find_record_kind(std::string_view word) {
  for (const RecordKind& kind : kKinds) {
    // Exact keywords are tried over the whole table first, so a kind named in full wins over an
    // earlier one whose words merely occur in it.
    if (same_ignoring_case(word, kind.keyword)) return &kind;
  }
  for (const RecordKind& kind : kKinds) {
    // `curvad3` is found here: it equals no keyword, but contains `curva`. When several kinds fit,
    // the first in the table is returned.
    if (contains(word, kind.word_1) && contains(word, kind.word_2)) return &kind;
  }
  return nullptr;
}

// Gives the number that reading the file back would yield, not the raw byte: gradient and speed
// are encoded and decoded again, so a message can show them in the unit of the input. It accepts
// values outside the range, which is where it differs from its argument most.
int64_t stored_value(Narrowing n, int64_t value) {
  switch (n) {
    case Narrowing::none:
      break;
    case Narrowing::low_byte:
      // Also maps negative values into 0 to 255: -1 becomes 255.
      return value & 0xFF;
    case Narrowing::gradient:
      return gradient_of(encode_gradient(value));
    case Narrowing::speed_steps:
      return kmh_of(encode_speed(value));
    case Narrowing::signed_16:
      // Keeps the low 16 bits and reads them as signed, so 32768 becomes -32768.
      return static_cast<int16_t>(static_cast<uint16_t>(value & 0xFFFF));
  }
  return value;
}

// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// a width is added.
std::string_view width_name(ValueWidth width) {
  switch (width) {
    case ValueWidth::int32:
      return "32-bit";
    case ValueWidth::int16:
      return "16-bit";
    case ValueWidth::uint8:
      return "8-bit";
    case ValueWidth::text:
      break;
  }
  return "text";
}

// For keywords known to be in the table: the comparison is exact, letter case included, and a miss
// throws instead of giving null as find_record_kind does.
const RecordKind& record_kind(std::string_view keyword) {
  for (const RecordKind& kind : kKinds) {
    if (kind.keyword == keyword) return kind;
  }
  throw std::logic_error("no record kind has the keyword " + std::string(keyword));
}

// Both bounds belong to the range. Text values carry 0 and 0 as bounds, which mean nothing, so
// they are left out first.
bool out_of_range(const ValueSpec& spec, int64_t value) {
  return spec.width != ValueWidth::text && (value < spec.lowest || value > spec.highest);
}

namespace {

// Built by appending: GCC 12 warns falsely about literal-plus-string chains here.
std::string with_unit(const ValueSpec& spec, int64_t value) {
  std::string text = std::to_string(value);
  if (!spec.unit.empty()) {
    text += ' ';
    text += spec.unit;
  }
  return text;
}

}  // namespace

std::string range_text(const ValueSpec& spec) {
  // The 32-bit minimum stands for no lower bound, so it is not printed: the abbattimento value
  // gives `at most 32767`. Otherwise the unit follows the upper bound only, as in `from 0 to 1277
  // km/h`.
  if (spec.lowest == std::numeric_limits<int32_t>::min())
    return trf("at most {1}", with_unit(spec, spec.highest));
  return trf("from {1} to {2}", spec.lowest, with_unit(spec, spec.highest));
}

// Expects a value for which out_of_range is true; it does not test that itself. A nonzero
// refused_with picks the refusal: a speed of -145 is told with status 25 and no stored value,
// since the record is not stored.
Message out_of_range_message(const ValueSpec& spec, int64_t value) {
  if (spec.refused_with != 0) {
    return say("{1} is outside its range ({2}): the compilation refuses the record with status {3}",
               with_unit(spec, value), range_text(spec), spec.refused_with);
  }
  // This wording needs a real narrowing: under Narrowing::none, stored_value returns its argument
  // and the message would name the same number twice. read_number_value checks for that before it
  // calls.
  return say("{1} does not fit the file ({2}): it is stored as {3}", with_unit(spec, value),
             range_text(spec), with_unit(spec, stored_value(spec.narrowing, value)));
}

}  // namespace compila
