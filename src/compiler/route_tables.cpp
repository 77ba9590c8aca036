#include "compiler/route_tables.h"

#include <cmath>

namespace compila {

int64_t arrotonda(double valore) {
  return static_cast<int64_t>(std::nearbyint(valore));
}

int64_t cella_di(int64_t p) {
  // The + 1 is added before rounding: 75 m is 2.5, which goes to cell 2.
  return arrotonda(static_cast<double>(p) / 50.0 + 1.0);
}

bool cella_esiste(const RouteTables& t, int64_t c) {
  return c >= 0 && c < static_cast<int64_t>(t.percorso.size());
}

bool cella_libera(const RouteTables& t, int64_t c) {
  if (!cella_esiste(t, c)) return false;
  const uint8_t tipo = t.percorso[static_cast<size_t>(c)].tipo;
  return tipo == tipo_cella::libera || tipo == tipo_cella::riempitivo_montagna;
}

void registra_stato(RouteTables& t, int32_t codice) {
  t.codice_errore = codice;
  const bool in_riga = t.riga_corrente > 0;
  t.diagnostiche.push_back(Diagnostica{codice,
                                       t.sorgente_corrente,
                                       t.riga_corrente,
                                       {},
                                       {},
                                       in_riga ? t.colonna_corrente : 0,
                                       in_riga ? t.colonna_fine_corrente : 0});
}

void segna_origine(RouteTables& t, int64_t c) {
  if (!cella_esiste(t, c)) return;
  if (t.origini.size() < t.percorso.size()) t.origini.resize(t.percorso.size());
  t.origini[static_cast<size_t>(c)] = OrigineCella{t.sorgente_corrente, t.riga_corrente};
}

void registra_cella_presa(RouteTables& t, int32_t codice, int64_t c) {
  registra_stato(t, codice);
  if (!cella_esiste(t, c)) return;
  Diagnostica& d = t.diagnostiche.back();
  d.tipo_occupante = t.percorso[static_cast<size_t>(c)].tipo;
  if (static_cast<size_t>(c) < t.origini.size()) {
    d.sorgente_occupante = t.origini[static_cast<size_t>(c)].sorgente;
    d.riga_occupante = t.origini[static_cast<size_t>(c)].riga;
  }
}

void registra_posizione(RouteTables& t, int32_t posizione) {
  t.posizione_errore = posizione;
  if (!t.diagnostiche.empty()) t.diagnostiche.back().posizione = posizione;
}

}  // namespace compila
