/*
 * Checks the conversion of a recorded status into the general diagnostic: the field kept apart
 * from the reason, the occupant turned into a related place, and a stamp placed in the route-cell
 * file.
 */
#include "compiler/diagnostics_format.h"

#include <gtest/gtest.h>

namespace compila {
namespace {

TEST(StatusDiagnostic, KeepsTheFieldApartFromTheReason) {
  RecordedStatus d;
  d.code = 8;
  d.source = StatusSource::treno;
  d.riga = 4;
  d.column = 12;
  d.end_column = 16;
  d.posizione = 1025;
  d.field = "station value 1, position";
  // as_diagnostic copies the field only when a detail is present, so both are set here.
  d.detail = say("{1} is not a multiple of 50", 1025);
  const Diagnostic out = as_diagnostic(d);
  EXPECT_EQ(out.severity, Severity::error);
  EXPECT_EQ(out.code, "8");
  EXPECT_EQ(out.status, 8);
  EXPECT_EQ(out.where.file, DiagnosticFile::train_text);
  EXPECT_EQ(out.where.line, 4);
  EXPECT_EQ(out.where.column, 12);
  EXPECT_EQ(out.where.end_column, 16);
  EXPECT_EQ(out.field, "station value 1, position");
  EXPECT_EQ(diagnostic_message(out), "1025 is not a multiple of 50");
  EXPECT_EQ(diagnostic_text(out), "station value 1, position: 1025 is not a multiple of 50");
  // The place is told by the position in metres, not by the line or column.
  EXPECT_EQ(diagnostic_place(out), " (1025 m)");
}

TEST(StatusDiagnostic, NamesTheRecordThatHoldsTheCellAsARelatedPlace) {
  RecordedStatus d;
  d.code = 6;
  d.source = StatusSource::linea;
  d.riga = 331;
  d.occupant_source = StatusSource::linea;
  // A related place needs an occupant line above 0 and a source that is one of the two texts.
  d.occupant_line = 330;
  const Diagnostic out = as_diagnostic(d);
  ASSERT_EQ(out.related.size(), 1u);
  EXPECT_EQ(out.related[0].where.file, DiagnosticFile::line_text);
  EXPECT_EQ(out.related[0].where.line, 330);
  EXPECT_EQ(out.related[0].message.text(), "the record that holds the cell");
  // No detail was set, so the field stays empty and the message is the description of code 6
  // alone.
  EXPECT_TRUE(out.field.empty());
  EXPECT_EQ(diagnostic_message(out), "a sign caption's cell is already taken");
}

TEST(StatusDiagnostic, AStampConcernsTheRouteCellFile) {
  RecordedStatus d;
  d.code = 1250;
  d.source = StatusSource::stamps;
  d.cell = 1;
  const Diagnostic out = as_diagnostic(d);
  EXPECT_EQ(out.where.file, DiagnosticFile::route_cells);
  // With a cell and no position, the place is told by the cell number.
  EXPECT_EQ(diagnostic_place(out), " (cell 1)");
}

}  // namespace
}  // namespace compila
