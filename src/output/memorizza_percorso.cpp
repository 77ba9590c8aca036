#include "output/memorizza_percorso.h"

#include "base/statuses.h"
#include "compiler/memorizza_dati.h"
#include "output/binary_writers.h"
#include "output/finishing_pass.h"
#include "output/identity_codes.h"

namespace compila {

void compila_scenario(RouteTables& t, int32_t j, SourceTexts& sources) {
  t.crea_tracciato = j;
  t.codice_errore = status::none;
  t.diagnostiche.clear();  // the statuses of one compilation, as codice_errore is
  for (VoceTabella& v : t.tabella) v = VoceTabella{};
  memorizza_dati(t, sources);
  if (!t.percorso_creato) {
    // No route length was read: there are no cells to finish, stamp or write. A line text
    // that simply lacks the record has left no status, so one is recorded here.
    if (t.codice_errore == status::none) {
      t.sorgente_corrente = Sorgente::linea;
      t.riga_corrente = 0;
      registra_stato(t, status::unreadable);
    }
    return;
  }
  rifinisci_percorso(t);
  timbra_codici(t);
  controlla_nomi(t);
}

void memorizza_percorso(RouteTables& t, int32_t j, SourceTexts& sources, FileSystem& fs,
                        const FileNames& names) {
  compila_scenario(t, j, sources);
  if (t.percorso_creato) scrivi_file_binari(fs, names, t);
}

}  // namespace compila
