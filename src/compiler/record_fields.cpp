/*
 * Describes the values of each record kind in tables and turns a value's number into the words a
 * diagnostic shows. Each array lists a record's fields in order with the width of each, and each
 * constant in `record` joins such an array to the record's name. nome_campo looks a field up by
 * its number, so the order of an array decides which name a message gives: moving or inserting an
 * entry renames the values after it. N_ only marks a text for translation; tr translates it when
 * the name is built.
 */
#include "compiler/record_fields.h"

#include <array>

#include "base/messages.h"

namespace compila {

namespace {

using L = Larghezza;

constexpr std::array<CampoRecord, 1> kLunghezza{{{N_("length"), L::int32}}};
constexpr std::array<CampoRecord, 3> kProgressiva{
    {{N_("start position"), L::int32}, {N_("kilometre offset"), L::int32}, {N_("flag"), L::int32}}};
constexpr std::array<CampoRecord, 1> kSfondo{{{N_("value"), L::int32}}};
constexpr std::array<CampoRecord, 2> kRipetizione{
    {{N_("from position"), L::int32}, {N_("to position"), L::int32}}};
// The width is how large a number the field can hold, not what the rules allow: a gradient of 156
// fits int32 and is still refused, as outside -100 to 155.
constexpr std::array<CampoRecord, 2> kPendenza{
    {{N_("position"), L::int32}, {N_("gradient"), L::int32}}};
constexpr std::array<CampoRecord, 2> kCurva{{{N_("start"), L::int32}, {N_("length"), L::int32}}};
// These names carry no N_, so they are not marked for translation, although nome_campo passes them
// through tr like the others.
constexpr std::array<CampoRecord, 3> kMontagna{
    {{"inizio", L::int32}, {"fine", L::int32}, {"tipo", L::int32}}};
// The place in the array is the number in the message: `vcs` is the fourth entry, so a record that
// ends after three values is reported at "speed-limit board value 4, vcs". After the position come
// four values ending in s, then four ending in d.
constexpr std::array<CampoRecord, 9> kIndicatori{{{"posizione", L::int32},
                                                  {"vas", L::int32},
                                                  {"vbs", L::int32},
                                                  {"vcs", L::int32},
                                                  {"strisces", L::int32},
                                                  {"vad", L::int32},
                                                  {"vbd", L::int32},
                                                  {"vcd", L::int32},
                                                  {"strisced", L::int32}}};
// The caption is text, so it has no numeric width.
constexpr std::array<CampoRecord, 2> kCartello{
    {{N_("position"), L::int32}, {N_("caption"), L::testo}}};
constexpr std::array<CampoRecord, 1> kMassa{{{N_("percentage"), L::int32}}};
constexpr std::array<CampoRecord, 1> kVetture{{{N_("count"), L::int32}}};
constexpr std::array<CampoRecord, 2> kVelocita{
    {{N_("position"), L::int32}, {N_("speed"), L::int32}}};
constexpr std::array<CampoRecord, 2> kAderenza{
    {{N_("position"), L::int32}, {N_("adhesion value"), L::int32}}};
// Clock times are 16 bits wide here, while the hours, minutes and seconds of a station are 32 bits
// wide.
constexpr std::array<CampoRecord, 3> kOrologio{
    {{N_("hours"), L::int16}, {N_("minutes"), L::int16}, {N_("seconds"), L::int16}}};
constexpr std::array<CampoRecord, 1> kSabbia{{{N_("value"), L::int16}}};
// `rapp`, value 6, stands between the two groups of four, so `dx` is value 7 and `tempo` is value
// 11.
constexpr std::array<CampoRecord, 11> kSegnale{{{"posizione", L::int32},
                                                {"sx", L::int32},
                                                {"s1", L::int32},
                                                {"s2", L::int32},
                                                {"s3", L::int32},
                                                {"rapp", L::int32},
                                                {"dx", L::int32},
                                                {"d1", L::int32},
                                                {"d2", L::int32},
                                                {"d3", L::int32},
                                                {"tempo", L::int32}}};
constexpr std::array<CampoRecord, 6> kRallentamento{{{"x", L::int32},
                                                     {"v", L::int32},
                                                     {"l", L::int32},
                                                     {"f_tt", L::int32},
                                                     {"f_ta", L::int32},
                                                     {"d_v", L::int32}}};
constexpr std::array<CampoRecord, 2> kAbbattimento{
    {{N_("position"), L::int32}, {N_("value"), L::int32}}};
// The station values whose meaning is only their place have no name of their own.
constexpr std::array<CampoRecord, 17> kStazione{{{N_("position"), L::int32},
                                                 {N_("kind"), L::uint8},
                                                 {N_("length"), L::int32},
                                                 {"", L::uint8},
                                                 {"", L::uint8},
                                                 {N_("extension flag"), L::uint8},
                                                 {"", L::int16},
                                                 {"", L::int16},
                                                 {"", L::uint8},
                                                 {"", L::int16},
                                                 {"", L::int16},
                                                 {"", L::int16},
                                                 {"", L::uint8},
                                                 {N_("hours"), L::int32},
                                                 {N_("minutes"), L::int32},
                                                 {N_("seconds"), L::int32},
                                                 {N_("name"), L::testo}}};

}  // namespace

namespace record {
// The name given here opens each message about the record, as in "route length value 1, length".
// It is the wording for the author, not the keyword that starts the record in the text.
const TipoRecord lunghezza_percorso{N_("route length"), kLunghezza};
const TipoRecord progressiva{N_("kilometre reference"), kProgressiva};
const TipoRecord sfondo{N_("background"), kSfondo};
const TipoRecord ripetizione_segnali{N_("signal repetition"), kRipetizione};
// Record and field share a word here, so a bad second value reads "gradient value 2, gradient".
const TipoRecord pendenza{N_("gradient"), kPendenza};
const TipoRecord curva{N_("curve"), kCurva};
const TipoRecord montagna{N_("montagna span"), kMontagna};
const TipoRecord indicatori_v{N_("speed-limit board"), kIndicatori};
const TipoRecord cartello{N_("sign caption"), kCartello};
const TipoRecord massa_frenata{N_("braked-weight percentage"), kMassa};
const TipoRecord vetture{N_("number of cars"), kVetture};
const TipoRecord velocita{N_("speed limit"), kVelocita};
const TipoRecord aderenza{N_("adhesion"), kAderenza};
const TipoRecord orologio{N_("clock"), kOrologio};
const TipoRecord sabbia{N_("sand"), kSabbia};
const TipoRecord segnale{N_("signal"), kSegnale};
const TipoRecord rallentamento{N_("slowdown"), kRallentamento};
// One record kind serves both abbattimento cell kinds, with or without a value.
const TipoRecord abbattimento{N_("abbattimento mark"), kAbbattimento};
// Nine of the seventeen values have an empty name, so value 4 is shown as "station value 4" and
// value 14 as "station value 14, hours".
const TipoRecord stazione{N_("station"), kStazione};
}  // namespace record

// `indice` counts from 1, as an author counts values, and the array from 0.
std::string nome_campo(const TipoRecord& tipo, int indice) {
  // For 0 the cast wraps to a huge number; the test of `indice` below, made first, keeps it from
  // being used as an index.
  const size_t i = static_cast<size_t>(indice - 1);
  if (indice >= 1 && i < tipo.campi.size() && !tipo.campi[i].nome.empty()) {
    // Numbered placeholders let a translation put the record, number and field in another order.
    return trf("{1} value {2}, {3}", tr(tipo.nome), indice, tr(tipo.campi[i].nome));
  }
  // Reached for an unnamed field or a number outside the table: value 12 of a signal, which has
  // 11, gives "signal value 12".
  return trf("{1} value {2}", tr(tipo.nome), indice);
}

}  // namespace compila
