#include "compiler/compile_state.h"

#include <gtest/gtest.h>

#include <optional>

namespace compila {
namespace {

TEST(CompileState, AStatusNamesTheReadersPlaceAndTheRecordThatHoldsTheCell) {
  CompileState t;
  t.percorso.resize(3);
  t.sorgente_corrente = Sorgente::linea;
  t.riga_corrente = 12;
  t.colonna_corrente = 3;
  t.percorso[2].tipo = tipo_cella::segnale;
  segna_origine(t, 2);
  segna_origine(t, 7);  // outside the table: nothing to note

  t.sorgente_corrente = Sorgente::treno;
  t.riga_corrente = 4;
  t.colonna_corrente = 9;
  registra_cella_presa(t, 1250, 2);
  registra_posizione(t, 50);

  EXPECT_EQ(t.codice_errore, 1250);
  EXPECT_EQ(t.posizione_errore, 50);
  ASSERT_EQ(t.diagnostiche.size(), 1u);
  const Diagnostica& d = t.diagnostiche[0];
  EXPECT_EQ(d.codice, 1250);
  EXPECT_EQ(d.sorgente, Sorgente::treno);
  EXPECT_EQ(d.riga, 4);
  EXPECT_EQ(d.colonna, 9);
  EXPECT_EQ(d.posizione, 50);
  EXPECT_EQ(d.sorgente_occupante, Sorgente::linea);
  EXPECT_EQ(d.riga_occupante, 12);
  EXPECT_EQ(d.tipo_occupante, tipo_cella::segnale);

  // With no line read, the status names no column.
  t.riga_corrente = 0;
  registra_stato(t, 25);
  EXPECT_EQ(t.diagnostiche.back().colonna, 0);
  EXPECT_EQ(t.diagnostiche.back().posizione, std::nullopt);
}

}  // namespace
}  // namespace compila
