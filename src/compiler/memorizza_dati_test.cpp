#include "compiler/memorizza_dati.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "compiler/memory_source_texts.h"

namespace compila {
namespace {

const char* const kTreno = "[generale]\r\nnumero vetture, 7\r\n";
const char* const kGenerale = "[generale]\r\nlunghezza percorso,    1000\r\n[curve]\r\n";

struct Esito {
  RouteTables t;
  MemorySourceTexts sorgenti;
};

Esito compila(std::string linea, int32_t crea = 0) {
  Esito e{RouteTables{}, MemorySourceTexts(std::move(linea), kTreno)};
  e.t.crea_tracciato = crea;
  memorizza_dati(e.t, e.sorgenti);
  return e;
}

// Every reading failure, from either kind of fault, is status 25 at the line where it
// happened, and leaves no source text behind.
TEST(MemorizzaDati, ReadingFailuresBecomeStatus25) {
  struct Caso {
    const char* nome;
    std::string linea;
    int32_t crea;
    int riga;  // 0: not checked
  };
  const std::string g = kGenerale;
  const Caso casi[] = {
      {"number out of range", g + "pendenza, 100, 1\r\npendenza, 99999999999, 1\r\n", 0, 5},
      {"record cut short", g + "indicatori_vmax, 900, 140, 160\r\n", 0, 0},
      {"route record before the route length",
       "[generale]\r\n[curve]\r\nlunghezza percorso, 1000\r\npendenza, 100, 1\r\n[fine]\r\n", 0, 4},
      {"no route length at all", "[generale]\r\nsfondo uno, 1\r\n[curve]\r\n[fine]\r\n", 0, 0},
      {"no route length, geometry asked", "[generale]\r\n[curve]\r\n[fine]\r\n", 1, 0},
      {"two separators end the general part",
       "[generale]\r\nlunghezza percorso, 1000\r\n- a -\r\n- b -\r\n", 0, 0},
      {"curve ending beyond the last point", g + "curvad4, 7000, 2000\r\n[fine]\r\n", 1, 4},
      {"board value beyond 16 bits", g + "indicatori_vmax, 900, 2000, 0, 0, 0, 0, 0, 0, 0\r\n", 0,
       4},
      {"span beyond the cells", g + "montagna, 7800, 9000, 1\r\n", 0, 4},
      {"caption before the first cell", g + "cartello_indicatore, -100, (X)\r\n[fine]\r\n", 0, 4},
  };
  for (const Caso& caso : casi) {
    SCOPED_TRACE(caso.nome);
    Esito e = compila(caso.linea, caso.crea);
    EXPECT_EQ(e.t.codice_errore, 25);
    EXPECT_FALSE(e.sorgenti.presente(Testo::linea));
    EXPECT_FALSE(e.sorgenti.presente(Testo::treno));
    ASSERT_FALSE(e.t.diagnostiche.empty());
    EXPECT_EQ(e.t.diagnostiche.back().codice, 25);
    EXPECT_EQ(e.t.diagnostiche.back().sorgente, Sorgente::linea);
    if (caso.riga != 0) {
      EXPECT_EQ(e.t.diagnostiche.back().riga, caso.riga);
    }
  }
}

// Exits that end the compilation in the line half leave the train text where it is.
TEST(MemorizzaDati, LineExitsWithoutTheTrainHalfKeepTheTrainText) {
  const std::string g = kGenerale;
  const std::optional<std::string> casi[] = {
      std::nullopt,
      std::string("nessuna sezione\r\n"),
      std::string("[generale]\r\nlunghezza percorso, 1000001\r\n[x]\r\n"),
      g + "cartello_indicatore, 500, (A)\r\ncartello_indicatore, 500, (B)\r\n",
  };
  for (const auto& linea : casi) {
    SCOPED_TRACE(linea.value_or("(missing)"));
    Esito e{RouteTables{}, MemorySourceTexts(linea, kTreno)};
    memorizza_dati(e.t, e.sorgenti);
    EXPECT_NE(e.t.codice_errore, 0);
    EXPECT_FALSE(e.sorgenti.presente(Testo::linea));
    EXPECT_TRUE(e.sorgenti.presente(Testo::treno));
  }
}

}  // namespace
}  // namespace compila
