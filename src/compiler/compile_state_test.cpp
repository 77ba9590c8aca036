/*
 * Checks how the reader's place flows into a status: one record marks a cell, a second one finds
 * it taken, and the diagnostic must name both.
 */
#include "compiler/compile_state.h"

#include <gtest/gtest.h>

#include <optional>

namespace compila {
namespace {

TEST(CompileState, AStatusNamesTheReadersPlaceAndTheRecordThatHoldsTheCell) {
  CompileState t;
  t.percorso.resize(3);
  t.current_source = StatusSource::linea;
  t.current_line = 12;
  t.current_column = 3;
  t.percorso[2].tipo = cell_kind::segnale;
  mark_origin(t, 2);
  mark_origin(t, 7);  // outside the table: nothing to note

  t.current_source = StatusSource::treno;
  t.current_line = 4;
  t.current_column = 9;
  record_taken_cell(t, 1250, 2);
  record_position(t, 50);

  EXPECT_EQ(t.codice_errore, 1250);
  EXPECT_EQ(t.posizione_errore, 50);
  ASSERT_EQ(t.diagnostics.size(), 1u);
  const RecordedStatus& d = t.diagnostics[0];
  EXPECT_EQ(d.code, 1250);
  EXPECT_EQ(d.source, StatusSource::treno);
  EXPECT_EQ(d.riga, 4);
  EXPECT_EQ(d.column, 9);
  EXPECT_EQ(d.posizione, 50);
  EXPECT_EQ(d.occupant_source, StatusSource::linea);
  EXPECT_EQ(d.occupant_line, 12);
  EXPECT_EQ(d.occupant_kind, cell_kind::segnale);

  // With no line read, the status names no column.
  t.current_line = 0;
  // current_column is still 9 here; the zero line alone makes the recorded column 0.
  record_status(t, 25);
  EXPECT_EQ(t.diagnostics.back().column, 0);
  EXPECT_EQ(t.diagnostics.back().posizione, std::nullopt);
}

}  // namespace
}  // namespace compila
