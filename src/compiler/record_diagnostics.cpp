#include "compiler/record_diagnostics.h"

#include "base/messages.h"
#include "base/statuses.h"
#include "compiler/compile_failure.h"
#include "scenario/field_reader.h"

namespace compila {

void su_valore(CompileState& t, const RecordReader& rr, int k, const Message& motivo) {
  Diagnostica& d = t.diagnostiche.back();
  d.riga = rr.line(k);
  d.colonna = rr.column(k);
  d.colonna_fine = rr.end_column(k);
  d.campo = rr.field(k);
  d.dettaglio = motivo;
}

Message motivo_del_fallimento(const std::exception& e) {
  if (const auto* f = dynamic_cast<const CompileFailure*>(&e)) return f->message();
  if (const auto* r = dynamic_cast<const ReadError*>(&e)) return r->message();
  // Not one of ours (a file's, the library's): told as tr_failure tells it.
  return Message::plain(tr_failure(e));
}

void registra_fallimento(CompileState& t, const std::exception& e) {
  registra_stato(t, status::unreadable);
  Diagnostica& d = t.diagnostiche.back();
  d.dettaglio = motivo_del_fallimento(e);
  if (const auto* f = dynamic_cast<const CompileFailure*>(&e); f != nullptr && f->riga() > 0) {
    d.riga = f->riga();
    d.colonna = f->colonna();
    d.colonna_fine = f->colonna_fine();
    d.campo = f->campo();
  }
}

}  // namespace compila
