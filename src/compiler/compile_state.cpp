/*
 * Keeps the statuses and cell origins gathered while the texts are read. A status takes its place
 * from the reader's current_* fields, so these must be set before a store runs. mark_origin leaves
 * what record_taken_cell later copies as the occupant, and record_position completes the status
 * recorded last.
 */
#include "compiler/compile_state.h"

namespace compila {

void record_status(CompileState& t, int32_t code) {
  t.codice_errore = code;
  const bool in_line = t.current_line > 0;
  t.diagnostics.push_back(RecordedStatus{code,
                                         t.current_source,
                                         t.current_line,
                                         {},
                                         {},
                                         in_line ? t.current_column : 0,
                                         in_line ? t.current_end_column : 0});
}

void mark_origin(CompileState& t, int64_t c) {
  if (!cell_exists(t, c)) return;
  // Grown to the size of percorso here, so that the index below stays in range.
  if (t.origins.size() < t.percorso.size()) t.origins.resize(t.percorso.size());
  t.origins[static_cast<size_t>(c)] =
      CellOrigin{t.current_source, t.current_line, t.current_column, t.current_end_column};
}

void record_taken_cell(CompileState& t, int32_t code, int64_t c) {
  record_status(t, code);
  if (!cell_exists(t, c)) return;
  RecordedStatus& d = t.diagnostics.back();
  d.occupant_kind = t.percorso[static_cast<size_t>(c)].tipo;
  // origins is still shorter than percorso when nothing has been marked since the table grew; the
  // status then carries only the occupant's kind.
  if (static_cast<size_t>(c) < t.origins.size()) {
    d.occupant_source = t.origins[static_cast<size_t>(c)].source;
    d.occupant_line = t.origins[static_cast<size_t>(c)].riga;
    d.occupant_column = t.origins[static_cast<size_t>(c)].column;
    d.occupant_end_column = t.origins[static_cast<size_t>(c)].end_column;
  }
}

void record_position(CompileState& t, int32_t posizione) {
  t.posizione_errore = posizione;
  if (!t.diagnostics.empty()) t.diagnostics.back().posizione = posizione;
}

}  // namespace compila
