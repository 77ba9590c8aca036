#include "compiler/diagnostics_format.h"

#include "base/messages.h"
#include "compiler/status_messages.h"

namespace compila {

namespace {

DiagnosticFile file_of(Sorgente s) {
  switch (s) {
    case Sorgente::linea:
      return DiagnosticFile::line_text;
    case Sorgente::treno:
    case Sorgente::rifinitura:
      // The finishing pass places its points around the train's signals and slowdowns.
      return DiagnosticFile::train_text;
    case Sorgente::timbri:
      // A stamp concerns cell 1 of the route-cell file, whichever text put an object there.
      return DiagnosticFile::route_cells;
    case Sorgente::nessuna:
      break;
  }
  return DiagnosticFile::none;
}

}  // namespace

Diagnostic as_diagnostic(const Diagnostica& d) {
  Diagnostic out;
  out.severity = Severity::error;
  out.code = std::to_string(d.codice);
  out.status = d.codice;
  out.where.file = file_of(d.sorgente);
  out.where.line = d.riga;
  out.where.column = d.riga > 0 ? d.colonna : 0;
  out.where.end_column = d.riga > 0 && d.colonna > 0 ? d.colonna_fine : 0;
  out.position = d.posizione;
  out.cell = d.cella;
  out.message = messaggio_stato(d);
  // A status with no reason of its own is told by its description alone.
  if (!d.dettaglio.empty()) out.field = d.campo;
  if (out.message.empty()) out.message = say("status {1}", d.codice);
  if (d.riga_occupante > 0 &&
      (d.sorgente_occupante == Sorgente::linea || d.sorgente_occupante == Sorgente::treno)) {
    RelatedLocation holder;
    holder.where.file = file_of(d.sorgente_occupante);
    holder.where.line = d.riga_occupante;
    holder.where.column = d.colonna_occupante;
    holder.where.end_column = d.colonna_occupante > 0 ? d.colonna_fine_occupante : 0;
    holder.message = say("the record that holds the cell");
    out.related.push_back(std::move(holder));
  }
  return out;
}

}  // namespace compila
