#include "compiler/memorizza_dati.h"

#include "base/statuses.h"
#include "compiler/compile_failure.h"
#include "compiler/line_compiler.h"
#include "compiler/train_compiler.h"
#include "scenario/field_reader.h"

namespace compila {

namespace {

// A text that cannot be read leaves no source text behind, whichever half met it.
// The reason travels with the status, so the author learns what could not be read.
void registra_fallimento(RouteTables& t, SourceTexts& sources, const char* motivo) {
  registra_stato(t, status::unreadable);
  t.diagnostiche.back().dettaglio = motivo;
  sources.elimina(Testo::linea);
  sources.elimina(Testo::treno);
}

}  // namespace

void memorizza_dati(RouteTables& t, SourceTexts& sources) {
  try {
    int32_t contatore_didascalie = voce::prima_didascalia;
    if (memorizza_linea(t, sources, contatore_didascalie)) {
      memorizza_treno(t, sources, contatore_didascalie);
    }
  } catch (const ReadError& e) {
    t.riga_corrente = e.line();
    t.colonna_corrente = 0;
    registra_fallimento(t, sources, e.what());
  } catch (const CompileFailure& e) {
    registra_fallimento(t, sources, e.what());
  }
}

}  // namespace compila
