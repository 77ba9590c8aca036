#include "compiler/record_diagnostics.h"

#include "base/statuses.h"
#include "compiler/compile_failure.h"

namespace compila {

void su_valore(CompileState& t, const RecordReader& rr, int k, const std::string& motivo) {
  Diagnostica& d = t.diagnostiche.back();
  d.riga = rr.line(k);
  d.colonna = rr.column(k);
  d.campo = rr.field(k);
  d.dettaglio = d.campo + ": " + motivo;
}

void registra_fallimento(CompileState& t, const std::exception& e) {
  registra_stato(t, status::unreadable);
  Diagnostica& d = t.diagnostiche.back();
  d.dettaglio = e.what();
  if (const auto* f = dynamic_cast<const CompileFailure*>(&e); f != nullptr && f->riga() > 0) {
    d.riga = f->riga();
    d.colonna = f->colonna();
    d.campo = f->campo();
  }
}

}  // namespace compila
