#include "compiler/record_diagnostics.h"
#include "compiler/compile_state.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "compiler/compile_failure.h"
#include "compiler/status_messages.h"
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
  su_valore(t, rr, 1, say("{1} m lies beyond the route cells (at most {2} m)", 120000, 99900));
  ASSERT_EQ(t.diagnostiche.size(), 1U);
  const Diagnostica& d = t.diagnostiche.back();
  EXPECT_EQ(d.codice, 15);
  EXPECT_EQ(d.riga, 2);
  EXPECT_EQ(d.colonna, 24);
  EXPECT_EQ(d.colonna_fine, 30);
  EXPECT_EQ(d.campo, "route length value 1, length");
  EXPECT_EQ(d.dettaglio.text(), "120000 m lies beyond the route cells (at most 99900 m)");
  EXPECT_EQ(testo_stato(d),
            "route length value 1, length: 120000 m lies beyond the route cells (at most 99900 m)");
}

TEST(RecordDiagnostics, ListsAFailedRecordAtTheValueItNames) {
  CompileState t;
  registra_fallimento(t, CompileFailure(say("{1} is not a multiple of 50", 1025), 7, 3, 7,
                                        "curve value 2, radius"));
  ASSERT_EQ(t.diagnostiche.size(), 1U);
  const Diagnostica& d = t.diagnostiche.back();
  EXPECT_EQ(d.codice, 25);
  EXPECT_EQ(d.dettaglio.text(), "1025 is not a multiple of 50");
  EXPECT_EQ(d.riga, 7);
  EXPECT_EQ(d.colonna, 3);
  EXPECT_EQ(d.colonna_fine, 7);
  EXPECT_EQ(d.campo, "curve value 2, radius");
}

TEST(RecordDiagnostics, AFailureNamingNoValueKeepsTheReadersPlace) {
  for (const bool senza_riga : {true, false}) {
    CompileState t;
    t.riga_corrente = 5;
    t.colonna_corrente = 2;
    if (senza_riga) {
      registra_fallimento(t, CompileFailure(say("{1} falls on cell {2}, a cell beyond its table",
                                                say("the station stop"), 7000)));
    } else {
      registra_fallimento(t, ReadError(5, say("the text ends inside a record")));
    }
    ASSERT_EQ(t.diagnostiche.size(), 1U);
    const Diagnostica& d = t.diagnostiche.back();
    EXPECT_EQ(d.codice, 25);
    EXPECT_EQ(d.dettaglio.text(),
              senza_riga ? "the station stop falls on cell 7000, a cell beyond its table"
                         : "the text ends inside a record");
    EXPECT_EQ(d.riga, 5);
    EXPECT_EQ(d.colonna, 2);
    EXPECT_EQ(d.campo, "");
  }
}

}  // namespace
}  // namespace compila
