#include "compiler/status_messages.h"

#include <array>
#include <utility>

namespace compila {

namespace {

constexpr std::array<std::pair<int32_t, std::string_view>, 30> kDescrizioni{{
    {1, "the route length is above 1000000 m"},
    {2, "a kilometre reference has a start or offset that is not a multiple of 50"},
    {3, "the signal repetition starts at a position that is not a multiple of 50"},
    {4, "the signal repetition ends at a position that is not a multiple of 50"},
    {5, "the signal repetition keyword holds neither \"4\" nor \"9\""},
    {6, "a sign caption's cell is already taken"},
    {7, "an abbattimento mark's cell is already taken"},
    {8, "a station position is not a multiple of 50"},
    {9, "a station length is not a multiple of 100"},
    {10, "stations and sign captions take more than 78 table entries"},
    {11, "a signal before a slowdown warning board has no free cell for its point"},
    {12, "no free cell for a point before a slowdown start"},
    {13, "no free cell for a point inside or after a slowdown"},
    {15, "a record lies beyond the end of the route cells"},
    {16, "a signal's cell is already taken"},
    {17, "a slowdown warning board's cell is already taken"},
    {18, "a slowdown start cell is already taken"},
    {19, "a slowdown end cell is already taken"},
    {20, "a slowdown approach cell is already taken"},
    {21, "a speed-limit board's cell is already taken"},
    {22, "a station area starts less than 350 m after the end of the previous one"},
    {24, "a station's stop cell would be cell 1 or lower"},
    {25,
     "the text cannot be read (a number out of range, a record cut short, or a place "
     "beyond the tables)"},
    {26, "more than 80 montagna spans"},
    {27, "more than 80 sign captions"},
    {101, "the line source text does not exist"},
    {102, "the line source text has no \"[generale]\" field before its end"},
    {103, "a curve has no class digit 1 to 6, or the geometry exceeds 1000000 points"},
    {1250, "a reserved marker field is already taken"},
    {1251, "a reserved identity-code field is already taken"},
}};

}  // namespace

std::string_view descrizione_stato(int32_t codice) {
  for (const auto& [numero, testo] : kDescrizioni) {
    if (numero == codice) return testo;
  }
  return "";
}

std::string_view testo_stato(const Diagnostica& d) {
  if (!d.dettaglio.empty()) return d.dettaglio;
  return descrizione_stato(d.codice);
}

std::string descrivi(const Diagnostica& d) {
  std::string line = "status " + std::to_string(d.codice);
  const std::string_view text = testo_stato(d);
  if (!text.empty()) line += ": " + std::string(text);
  if (d.cella) line += ", cell " + std::to_string(*d.cella);
  if (d.posizione) line += ", at " + std::to_string(*d.posizione) + " m";
  return line;
}

}  // namespace compila
