/*
 * Derives two checksums from the train and line names and stamps them, with two fixed markers,
 * into the line's table entry and route cell 1. Both sums read the same text from testo_codice, so
 * they change together with the names.
 */
#include "compiler/identity_codes.h"

#include <stdexcept>
#include <string>

#include "base/errore.h"
#include "base/statuses.h"
#include "base/text_encoding.h"

namespace compila {

std::string testo_codice(const RouteTables& t) {
  std::string k = t.tabella[voce::ripetizione].nome + t.tabella[voce::linea].nome;
  for (char& ch : k) {
    ch = static_cast<char>(minuscola_1252(static_cast<unsigned char>(ch)));
  }
  k += kTestoFisso;
  // The fixed text alone is 26 characters, so this only ever cuts and never pads with zero bytes.
  k.resize(kLunghezzaCodice);
  return k;
}

int32_t codice_gara_og(const RouteTables& t) {
  int32_t somma = 0;
  for (char ch : testo_codice(t)) somma += static_cast<unsigned char>(ch);
  return somma;
}

int32_t codice_gara_st(const RouteTables& t) {
  const std::string k = testo_codice(t);
  int32_t somma = 0;
  for (int32_t i = 1; i <= kLunghezzaCodice; ++i) {
    // Weights start at 1, so order counts: "kt 730" to "kt 703" raises the sum by 3.
    somma += i * static_cast<unsigned char>(k[static_cast<size_t>(i - 1)]);
  }
  return somma;
}

void timbra_codici(RouteTables& t) {
  if (t.percorso.size() < 2) {
    throw std::runtime_error("the route has no cell 1 to carry the identity stamps");
  }
  VoceTabella& voce_linea = t.tabella[voce::linea];
  CellaPercorso& cella_1 = t.percorso[1];
  if (voce_linea.numero_a != 0 || cella_1.valore_1 != 0)
    errore(std::to_string(status::marker_field_taken));
  // Markers go in before the code fields are checked, so a stop there leaves them written.
  voce_linea.numero_a = kMarcaTabella;
  cella_1.valore_1 = kMarcaCella;
  if (voce_linea.orario != 0 || cella_1.valore_2 != 0)
    errore(std::to_string(status::code_field_taken));
  voce_linea.orario = codice_gara_st(t);
  cella_1.valore_2 = static_cast<int16_t>(codice_gara_og(t));
}

}  // namespace compila
