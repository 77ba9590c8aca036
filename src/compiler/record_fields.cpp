#include "compiler/record_fields.h"

#include <array>

namespace compila {

namespace {

using L = Larghezza;

constexpr std::array<CampoRecord, 1> kLunghezza{{{"length", L::int32}}};
constexpr std::array<CampoRecord, 3> kProgressiva{
    {{"start position", L::int32}, {"kilometre offset", L::int32}, {"flag", L::int32}}};
constexpr std::array<CampoRecord, 1> kSfondo{{{"value", L::int32}}};
constexpr std::array<CampoRecord, 2> kRipetizione{
    {{"from position", L::int32}, {"to position", L::int32}}};
constexpr std::array<CampoRecord, 2> kPendenza{{{"position", L::int32}, {"gradient", L::int32}}};
constexpr std::array<CampoRecord, 2> kCurva{{{"start", L::int32}, {"length", L::int32}}};
constexpr std::array<CampoRecord, 3> kMontagna{
    {{"inizio", L::int32}, {"fine", L::int32}, {"tipo", L::int32}}};
constexpr std::array<CampoRecord, 9> kIndicatori{{{"posizione", L::int32},
                                                  {"vas", L::int32},
                                                  {"vbs", L::int32},
                                                  {"vcs", L::int32},
                                                  {"strisces", L::int32},
                                                  {"vad", L::int32},
                                                  {"vbd", L::int32},
                                                  {"vcd", L::int32},
                                                  {"strisced", L::int32}}};
constexpr std::array<CampoRecord, 2> kCartello{{{"position", L::int32}, {"caption", L::testo}}};
constexpr std::array<CampoRecord, 1> kMassa{{{"percentage", L::int32}}};
constexpr std::array<CampoRecord, 1> kVetture{{{"count", L::int32}}};
constexpr std::array<CampoRecord, 2> kVelocita{{{"position", L::int32}, {"speed", L::int32}}};
constexpr std::array<CampoRecord, 2> kAderenza{
    {{"position", L::int32}, {"adhesion value", L::int32}}};
constexpr std::array<CampoRecord, 3> kOrologio{
    {{"hours", L::int16}, {"minutes", L::int16}, {"seconds", L::int16}}};
constexpr std::array<CampoRecord, 1> kSabbia{{{"value", L::int16}}};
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
constexpr std::array<CampoRecord, 2> kAbbattimento{{{"position", L::int32}, {"value", L::int32}}};
// The station values whose meaning is only their place have no name of their own.
constexpr std::array<CampoRecord, 17> kStazione{{{"position", L::int32},
                                                 {"kind", L::uint8},
                                                 {"length", L::int32},
                                                 {"", L::uint8},
                                                 {"", L::uint8},
                                                 {"extension flag", L::uint8},
                                                 {"", L::int16},
                                                 {"", L::int16},
                                                 {"", L::uint8},
                                                 {"", L::int16},
                                                 {"", L::int16},
                                                 {"", L::int16},
                                                 {"", L::uint8},
                                                 {"hours", L::int32},
                                                 {"minutes", L::int32},
                                                 {"seconds", L::int32},
                                                 {"name", L::testo}}};

}  // namespace

namespace record {
const TipoRecord lunghezza_percorso{"route length", kLunghezza};
const TipoRecord progressiva{"kilometre reference", kProgressiva};
const TipoRecord sfondo{"background", kSfondo};
const TipoRecord ripetizione_segnali{"signal repetition", kRipetizione};
const TipoRecord pendenza{"gradient", kPendenza};
const TipoRecord curva{"curve", kCurva};
const TipoRecord montagna{"montagna span", kMontagna};
const TipoRecord indicatori_v{"speed-limit board", kIndicatori};
const TipoRecord cartello{"sign caption", kCartello};
const TipoRecord massa_frenata{"braked-weight percentage", kMassa};
const TipoRecord vetture{"number of cars", kVetture};
const TipoRecord velocita{"speed limit", kVelocita};
const TipoRecord aderenza{"adhesion", kAderenza};
const TipoRecord orologio{"clock", kOrologio};
const TipoRecord sabbia{"sand", kSabbia};
const TipoRecord segnale{"signal", kSegnale};
const TipoRecord rallentamento{"slowdown", kRallentamento};
const TipoRecord abbattimento{"abbattimento mark", kAbbattimento};
const TipoRecord stazione{"station", kStazione};
}  // namespace record

std::string nome_campo(const TipoRecord& tipo, int indice) {
  std::string nome(tipo.nome);
  nome += " value ";
  nome += std::to_string(indice);
  const size_t i = static_cast<size_t>(indice - 1);
  if (indice >= 1 && i < tipo.campi.size() && !tipo.campi[i].nome.empty()) {
    nome += ", ";
    nome += tipo.campi[i].nome;
  }
  return nome;
}

}  // namespace compila
