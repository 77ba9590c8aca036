#include "compiler/compile_state.h"

namespace compila {

void registra_stato(CompileState& t, int32_t codice) {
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

void segna_origine(CompileState& t, int64_t c) {
  if (!cella_esiste(t, c)) return;
  if (t.origini.size() < t.percorso.size()) t.origini.resize(t.percorso.size());
  t.origini[static_cast<size_t>(c)] = OrigineCella{t.sorgente_corrente, t.riga_corrente,
                                                   t.colonna_corrente, t.colonna_fine_corrente};
}

void registra_cella_presa(CompileState& t, int32_t codice, int64_t c) {
  registra_stato(t, codice);
  if (!cella_esiste(t, c)) return;
  Diagnostica& d = t.diagnostiche.back();
  d.tipo_occupante = t.percorso[static_cast<size_t>(c)].tipo;
  if (static_cast<size_t>(c) < t.origini.size()) {
    d.sorgente_occupante = t.origini[static_cast<size_t>(c)].sorgente;
    d.riga_occupante = t.origini[static_cast<size_t>(c)].riga;
    d.colonna_occupante = t.origini[static_cast<size_t>(c)].colonna;
    d.colonna_fine_occupante = t.origini[static_cast<size_t>(c)].colonna_fine;
  }
}

void registra_posizione(CompileState& t, int32_t posizione) {
  t.posizione_errore = posizione;
  if (!t.diagnostiche.empty()) t.diagnostiche.back().posizione = posizione;
}

}  // namespace compila
