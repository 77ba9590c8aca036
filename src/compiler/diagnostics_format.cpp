#include "compiler/diagnostics_format.h"

#include "base/messages.h"
#include "compiler/status_messages.h"

namespace compila {

namespace {

DiagnosticFile file_of(StatusSource s) {
  switch (s) {
    case StatusSource::linea:
      return DiagnosticFile::line_text;
    case StatusSource::treno:
    case StatusSource::finishing:
      // The finishing pass places its points around the train's signals and slowdowns.
      return DiagnosticFile::train_text;
    case StatusSource::stamps:
      // A stamp concerns cell 1 of the route-cell file, whichever text put an object there.
      return DiagnosticFile::route_cells;
    case StatusSource::none:
      break;
  }
  return DiagnosticFile::none;
}

}  // namespace

Diagnostic as_diagnostic(const RecordedStatus& d) {
  Diagnostic out;
  out.severity = Severity::error;
  out.code = std::to_string(d.code);
  out.status = d.code;
  out.where.file = file_of(d.source);
  out.where.line = d.riga;
  out.where.column = d.riga > 0 ? d.column : 0;
  out.where.end_column = d.riga > 0 && d.column > 0 ? d.end_column : 0;
  out.position = d.posizione;
  out.cell = d.cell;
  out.message = status_message(d);
  // A status with no reason of its own is told by its description alone.
  if (!d.detail.empty()) out.field = d.field;
  if (out.message.empty()) out.message = say("status {1}", d.code);
  if (d.occupant_line > 0 &&
      (d.occupant_source == StatusSource::linea || d.occupant_source == StatusSource::treno)) {
    RelatedLocation holder;
    holder.where.file = file_of(d.occupant_source);
    holder.where.line = d.occupant_line;
    holder.where.column = d.occupant_column;
    holder.where.end_column = d.occupant_column > 0 ? d.occupant_end_column : 0;
    holder.message = say("the record that holds the cell");
    out.related.push_back(std::move(holder));
  }
  return out;
}

}  // namespace compila
