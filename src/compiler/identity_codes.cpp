/*
 * Sums the bytes of a 20-character text built from two entry names, plainly and weighted by
 * position, then stamps both sums and two markers into the tables.
 */
#include "compiler/identity_codes.h"

#include <stdexcept>
#include <string>

#include "base/errore.h"
#include "base/statuses.h"
#include "base/text_encoding.h"

namespace compila {

std::string code_text(const RouteTables& t) {
  std::string k = t.tabella[entry_role::ripetizione].nome + t.tabella[entry_role::linea].nome;
  for (char& ch : k) {
    ch = static_cast<char>(lowercase_1252(static_cast<unsigned char>(ch)));
  }
  k += kFixedText;
  // Only ever cuts, never pads: the fixed text alone has 26 characters, even when both names are
  // empty.
  k.resize(kCodeLength);
  return k;
}

int32_t codice_gara_og(const RouteTables& t) {
  int32_t sum = 0;
  // Without the cast, 0xE9 would count as -23 instead of 233 where char is signed.
  for (char ch : code_text(t)) sum += static_cast<unsigned char>(ch);
  return sum;
}

int32_t codice_gara_st(const RouteTables& t) {
  const std::string k = code_text(t);
  int32_t sum = 0;
  for (int32_t i = 1; i <= kCodeLength; ++i) {
    // Weights start at 1, so a leading "ab" adds 97 + 2 * 98 = 293 and "ba" 292.
    sum += i * static_cast<unsigned char>(k[static_cast<size_t>(i - 1)]);
  }
  return sum;
}

void stamp_codes(RouteTables& t) {
  if (t.percorso.size() < 2) {
    throw std::runtime_error("the route has no cell 1 to carry the identity stamps");
  }
  VoceTabella& linea_entry = t.tabella[entry_role::linea];
  CellaPercorso& cell_1 = t.percorso[1];
  if (linea_entry.numero_a != 0 || cell_1.valore_1 != 0)
    errore(std::to_string(status::marker_field_taken));
  linea_entry.numero_a = kTableMark;
  cell_1.valore_1 = kCellMark;
  // A stop here leaves both markers already written.
  if (linea_entry.orario != 0 || cell_1.valore_2 != 0)
    errore(std::to_string(status::code_field_taken));
  linea_entry.orario = codice_gara_st(t);
  cell_1.valore_2 = static_cast<int16_t>(codice_gara_og(t));
}

}  // namespace compila
