// STUB: the real finishing pass, codes, writers and compile step replace these.
#include "output/binary_writers.h"
#include "output/finishing_pass.h"
#include "output/identity_codes.h"
#include "output/memorizza_percorso.h"

namespace compila {

// Leaves the cells as they are.
void rifinisci_percorso(RouteTables&) {}
// Returns 0 whatever the tables hold.
int32_t codice_gara_og(const RouteTables&) {
  return 0;
}
int32_t codice_gara_st(const RouteTables&) {
  return 0;
}
void timbra_codici(RouteTables&) {}
// Sends nothing to the sink, so its content stays as it was.
void scrivi_tracciato(ByteSink&, const RouteTables&) {}
void scrivi_tabella(ByteSink&, const RouteTables&) {}
void scrivi_percorso(ByteSink&, const RouteTables&) {}
void scrivi_file_binari(FileSystem&, const FileNames&, const RouteTables&) {}
// Does not touch the tables: codice_errore and percorso_creato keep the values the caller had set.
void compila_scenario(RouteTables&, int32_t, SourceTexts&) {}
void memorizza_percorso(RouteTables&, int32_t, SourceTexts&, FileSystem&, const FileNames&) {}

}  // namespace compila
