#include "compiler/record_diagnostics.h"
#include "compiler/compile_state.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "compiler/compile_failure.h"
#include "scenario/field_reader.h"

namespace compila {
namespace {

TEST(RecordDiagnostics, StandsAtTheValueItConcerns) {
  FieldReader r("[generale]\r\nlunghezza percorso,    120000\r\n");
  r.read_text();
  r.read_text();
  RecordReader rr(r, "lunghezza percorso");
  EXPECT_EQ(rr.number(), 120000);
  CompileState t;
  t.riga_corrente = 9;
  registra_stato(t, 15);
  su_valore(t, rr, 1, "too long");
  ASSERT_EQ(t.diagnostiche.size(), 1U);
  const Diagnostica& d = t.diagnostiche.back();
  EXPECT_EQ(d.codice, 15);
  EXPECT_EQ(d.riga, 2);
  EXPECT_EQ(d.colonna, 24);
  EXPECT_EQ(d.campo, "route length value 1, length");
  EXPECT_EQ(d.dettaglio, "route length value 1, length: too long");
}

TEST(RecordDiagnostics, ListsAFailedRecordAtTheValueItNames) {
  CompileState t;
  registra_fallimento(t, CompileFailure("bad value", 7, 3, "curve value 2, radius"));
  ASSERT_EQ(t.diagnostiche.size(), 1U);
  const Diagnostica& d = t.diagnostiche.back();
  EXPECT_EQ(d.codice, 25);
  EXPECT_EQ(d.dettaglio, "bad value");
  EXPECT_EQ(d.riga, 7);
  EXPECT_EQ(d.colonna, 3);
  EXPECT_EQ(d.campo, "curve value 2, radius");
}

TEST(RecordDiagnostics, AFailureNamingNoValueKeepsTheReadersPlace) {
  for (const bool senza_riga : {true, false}) {
    CompileState t;
    t.riga_corrente = 5;
    t.colonna_corrente = 2;
    if (senza_riga) {
      registra_fallimento(t, CompileFailure("the cell lies beyond its table"));
    } else {
      registra_fallimento(t, ReadError(5, "the text ends inside a record"));
    }
    ASSERT_EQ(t.diagnostiche.size(), 1U);
    const Diagnostica& d = t.diagnostiche.back();
    EXPECT_EQ(d.codice, 25);
    EXPECT_EQ(d.dettaglio,
              senza_riga ? "the cell lies beyond its table" : "the text ends inside a record");
    EXPECT_EQ(d.riga, 5);
    EXPECT_EQ(d.colonna, 2);
    EXPECT_EQ(d.campo, "");
  }
}

}  // namespace
}  // namespace compila
