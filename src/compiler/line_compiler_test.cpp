#include "compiler/line_compiler.h"
#include "compiler/compile_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/compile_failure.h"
#include "compiler/geometry.h"
#include "compiler/memorizza_dati.h"
#include "compiler/memory_source_texts.h"

namespace compila {
namespace {

// The compiled geometry as a table of points.
std::vector<PuntoTracciato> punti(const CompileState& t) {
  return tabella_punti(t.piano_tracciato);
}

const char* const kTreno = "[generale]\r\nnumero vetture, 7\r\n";

std::string testo(std::initializer_list<std::string_view> righe) {
  std::string s;
  for (std::string_view r : righe) {
    s += r;
    s += "\r\n";
  }
  return s;
}

// Route length 1000: L = 8000, N = 160, so 50 * N = 8000.
const std::string kGenerale = testo({"[generale]", "lunghezza percorso,    1000", "[curve]"});

struct Compilazione {
  CompileState t;
  MemorySourceTexts sorgenti;
  bool segue = false;
  int32_t didascalie = 0;
};

Compilazione compila_linea(std::optional<std::string> linea, int32_t crea = 0) {
  Compilazione c{CompileState{}, MemorySourceTexts(std::move(linea), kTreno)};
  c.t.nome_linea = "Linea";
  c.t.nome_treno = "Treno";
  c.t.crea_tracciato = crea;
  c.segue = memorizza_linea(c.t, c.sorgenti, c.didascalie);
  return c;
}

std::string ripeti(std::string_view riga, int volte) {
  std::string s;
  for (int n = 0; n < volte; ++n) {
    s += riga;
    s += "\r\n";
  }
  return s;
}

// ---- Exits ----------------------------------------------------------------------------

TEST(LineExits, MissingTextIsStatus101AndNothingElse) {
  Compilazione c = compila_linea(std::nullopt);
  EXPECT_EQ(c.t.codice_errore, 101);
  EXPECT_FALSE(c.segue);
  EXPECT_FALSE(c.t.percorso_creato);
  EXPECT_TRUE(c.sorgenti.presente(Testo::treno));
  EXPECT_EQ(c.t.tabella[85].nome, "Linea");
  EXPECT_EQ(c.t.tabella[86].nome, "Treno");
}

TEST(LineExits, EveryStatusWithItsExit) {
  struct Caso {
    const char* nome;
    std::string linea;
    int32_t crea;
    int32_t codice;
    int32_t posizione;  // posizione_errore expected (0 when none is named)
    bool segue;
  };
  const std::string g = kGenerale;
  const Caso casi[] = {
      {"normal end", g + "[fine]\r\n", 1, 0, 0, true},
      {"no [generale]", testo({"preambolo", "sfondo uno, 1"}), 0, 102, 0, false},
      {"[generale] as last field", testo({"preambolo", "[GENERALE]"}), 0, 102, 0, false},
      {"empty text", "", 0, 102, 0, false},
      {"length 1000000", testo({"[generale]", "lunghezza percorso, 1000000", "[curve]"}), 0, 0, 0,
       true},
      {"length 1000001", testo({"[generale]", "lunghezza percorso, 1000001", "[curve]"}), 0, 1, 0,
       false},
      {"negative length", testo({"[generale]", "lunghezza percorso, -1", "[curve]"}), 0, 1, 0,
       false},
      {"repetition from", testo({"[generale]", "ripetizione segnali 4 codici, 10, 1000", "[x]"}), 0,
       3, 0, false},
      {"repetition to", testo({"[generale]", "ripetizione segnali 4 codici, 0, 1010", "[x]"}), 0, 4,
       0, false},
      {"repetition codes", testo({"[generale]", "ripetizione segnali codici, 0, 1000", "[x]"}), 0,
       5, 0, false},
      {"curve without class", g + testo({"curvad7,  100,  50", "[fine]"}), 1, 103, 0, false},
      {"curve ignored without geometry", g + testo({"curvad7,  100,  50", "[fine]"}), 0, 0, 0,
       true},
      {"caption cell taken",
       g + testo(
               {"cartello_indicatore,  500,   (A)", "cartello_indicatore,  500,   (B)", "[fine]"}),
       0, 6, 500, false},
      {"gradient beyond the cells", g + testo({"pendenza, 7901, 1", "[fine]"}), 0, 15, 7901, true},
      {"curve beyond the cells", g + testo({"curvad4, 7901, 1", "[fine]"}), 1, 15, 7901, true},
      {"span beyond the cells", g + testo({"montagna, 7901, 7950, 1", "[fine]"}), 0, 15, 7901,
       true},
      {"board beyond the cells",
       g + testo({"indicatori_vmax,  7901,  140,  160,  160,  0,  ,  ,  ,  0", "[fine]"}), 0, 15,
       7901, true},
      {"caption beyond the cells", g + testo({"cartello_indicatore,  7901,   (A)", "[fine]"}), 0,
       15, 7901, true},
      {"gradient at the last place", g + testo({"pendenza, 7900, 1", "[fine]"}), 0, 0, 0, true},
      {"curve at the last place", g + testo({"curvad4, 7900, 50", "[fine]"}), 1, 0, 0, true},
      {"board at the last place",
       g + testo({"indicatori_vmax,  7900,  140,  160,  160,  0,  ,  ,  ,  0", "[fine]"}), 0, 0, 0,
       true},
      {"caption at the last place", g + testo({"cartello_indicatore,  7900,   (A)", "[fine]"}), 0,
       0, 0, true},
  };
  for (const Caso& caso : casi) {
    SCOPED_TRACE(caso.nome);
    Compilazione c = compila_linea(caso.linea, caso.crea);
    EXPECT_EQ(c.t.codice_errore, caso.codice);
    EXPECT_EQ(c.t.posizione_errore, caso.posizione);
    EXPECT_EQ(c.segue, caso.segue);
    EXPECT_FALSE(c.sorgenti.presente(Testo::linea));
    EXPECT_TRUE(c.sorgenti.presente(Testo::treno));
    if (caso.codice != 0) {
      ASSERT_FALSE(c.t.diagnostiche.empty());
      EXPECT_EQ(c.t.diagnostiche.back().codice, caso.codice);
      EXPECT_EQ(c.t.diagnostiche.back().sorgente, Sorgente::linea);
    }
  }
}

TEST(LineExits, BoundFailureEndsTheRouteButFinishesTheTables) {
  Compilazione c = compila_linea(
      kGenerale + testo({"pendenza, 0, 5", "pendenza, 7901, 1", "cartello_indicatore, 500, (A)"}),
      1);
  EXPECT_EQ(c.t.codice_errore, 15);
  EXPECT_TRUE(c.segue);
  EXPECT_EQ(c.t.percorso[11].tipo, 0);  // the caption after it is not read
  EXPECT_EQ(c.t.tabella[80].nome, "");
  EXPECT_EQ(c.t.percorso[157].pendenza, 105);  // tail filled to N - 3 with the gradient in force
  EXPECT_EQ(punti(c.t)[7998].tipo, TipoValore::reale);
  EXPECT_EQ(c.t.diagnostiche.back().riga, 5);
}

TEST(LineExits, GeometryIndexAboveOneMillionIs103) {
  Compilazione c = compila_linea(
      testo({"[generale]", "lunghezza percorso, 1000000", "[curve]", "curvad4, 999900, 100"}), 1);
  EXPECT_EQ(c.t.codice_errore, 103);
  EXPECT_FALSE(c.segue);
  EXPECT_FALSE(c.sorgenti.presente(Testo::linea));
}

// ---- General part ---------------------------------------------------------------------

const std::string kGeneraleCompleta = testo({
    "[generale]",
    "lunghezza percorso,    310000",
    "progressiva chilometrica uno,    0,    91000,    0",
    "progressiva chilometrica due,    75000,    -75000,    0",
    "progressiva chilometrica tre,    236000,    -236000,    0",
    "sfondo uno,    1",
    "sfondo due,    74200",
    "sfondo tre,    35600",
    "ripetizione segnali 4 codici,    0,    257000",
    "[curve]",
});

TEST(LineGeneral, ValuesGoToTheirEntries) {
  Compilazione c = compila_linea(kGeneraleCompleta + "[fine]\r\n", 1);
  ASSERT_EQ(c.t.codice_errore, 0);
  EXPECT_EQ(c.t.lunghezza_estesa, 317000);
  EXPECT_EQ(c.t.numero_celle, 6340);
  EXPECT_EQ(c.t.percorso.size(), 6341u);
  EXPECT_EQ(punti(c.t).size(), 317001u);
  const auto& e = c.t.tabella;
  EXPECT_EQ(e[84].fine, 310000);
  // These three are already in their final order.
  EXPECT_EQ(e[81].inizio, 236000);
  EXPECT_EQ(e[81].fine, -236000);
  EXPECT_EQ(e[82].inizio, 75000);
  EXPECT_EQ(e[82].fine, -75000);
  EXPECT_EQ(e[83].inizio, 0);
  EXPECT_EQ(e[83].fine, 91000);
  EXPECT_EQ(e[83].posizione, 0);
  EXPECT_EQ(e[85].inizio, 1);
  EXPECT_EQ(e[85].posizione, 74200);
  EXPECT_EQ(e[85].fine, 35600);
  EXPECT_EQ(e[85].nome, "Linea");
  EXPECT_EQ(e[86].inizio, 0);
  EXPECT_EQ(e[86].fine, 257000);
  EXPECT_EQ(e[86].posizione, 4);
  EXPECT_EQ(e[86].nome, "Treno");
  EXPECT_EQ(c.didascalie, 80);
  EXPECT_EQ(c.t.numero_montagne, 0);
}

TEST(LineGeneral, GeometryTagsAndNoGeometryWhenNotAsked) {
  Compilazione c = compila_linea(kGeneraleCompleta + "[fine]\r\n", 1);
  const std::vector<PuntoTracciato> p = punti(c.t);
  EXPECT_EQ(p[0].tipo, TipoValore::intero);
  EXPECT_EQ(p[1].tipo, TipoValore::intero);
  EXPECT_EQ(p[1].y, 1.0);
  EXPECT_EQ(p[2].tipo, TipoValore::reale);
  EXPECT_EQ(p[316998].tipo, TipoValore::reale);
  EXPECT_EQ(p[316998].y, 316998.0);
  EXPECT_EQ(p[316999].tipo, TipoValore::vuoto);
  EXPECT_EQ(p[317000].tipo, TipoValore::vuoto);

  Compilazione senza = compila_linea(kGeneraleCompleta + "curvad4, 2000, 100\r\n[fine]\r\n", 0);
  EXPECT_EQ(senza.t.codice_errore, 0);
  EXPECT_FALSE(senza.t.piano_tracciato.creato);
  EXPECT_TRUE(punti(senza.t).empty());
}

TEST(LineGeneral, LetterCaseAndKeywords) {
  struct Caso {
    const char* riga;
    int voce;  // 0: the three kilometre references, in whatever order they end
    int32_t VoceTabella::*campo;
    int32_t atteso;
  };
  const Caso casi[] = {
      {"sfondo uno, 5", 85, &VoceTabella::inizio, 5},
      {"Sfondo uno, 5", 85, &VoceTabella::inizio, 0},
      {"sfondo UNO, 5", 85, &VoceTabella::inizio, 0},
      {"sfondo due, 5", 85, &VoceTabella::posizione, 5},
      {"sfondo tre, 5", 85, &VoceTabella::fine, 5},
      {"LUNGHEZZA del Percorso, 2000", 84, &VoceTabella::fine, 2000},
      {"progressiva uno, 50, 100, 1", 0, &VoceTabella::inizio, 50},
      {"Progressiva uno, 50, 100, 1", 0, &VoceTabella::inizio, 0},
      {"progressiva Due, 50, 100, 1", 0, &VoceTabella::inizio, 0},
      {"ripetizione segnali 9 codici, 100, 200", 86, &VoceTabella::posizione, 9},
      {"ripetizione segnali 49, 100, 200", 86, &VoceTabella::posizione, 4},
      {"ripetizione segnali 9 codici, 100, 0", 86, &VoceTabella::posizione, 0},
      {"ripetizione Segnali 9 codici, 100, 200", 86, &VoceTabella::posizione, 0},
  };
  for (const Caso& caso : casi) {
    SCOPED_TRACE(caso.riga);
    Compilazione c = compila_linea(
        testo({"[generale]", "lunghezza percorso, 1000", caso.riga, "[curve]", "[fine]"}));
    EXPECT_EQ(c.t.codice_errore, 0);
    const auto& e = c.t.tabella;
    const int32_t valore = caso.voce != 0
                               ? e[caso.voce].*caso.campo
                               : e[81].*caso.campo + e[82].*caso.campo + e[83].*caso.campo;
    EXPECT_EQ(valore, caso.atteso);
  }
}

TEST(LineGeneral, SectionHeadersAndSeparators) {
  struct Caso {
    const char* nome;
    std::string generale;  // lines after "[generale]" and the route length
    int32_t sfondo_uno;
  };
  const Caso casi[] = {
      {"any bracketed text ends it", testo({"[qualsiasi cosa]", "sfondo uno, 5"}), 0},
      {"a bracket field led by a hyphen is skipped", testo({" -[x]", "sfondo uno, 5", "[c]"}), 5},
      {"a hyphen field is skipped", testo({"-- commento --", "sfondo uno, 5", "[c]"}), 5},
      {"ten separators are skipped",
       ripeti("-", 9) + testo({"-sfondo uno, 5", "sfondo uno, 6", "[c]"}), 6},
      {"the eleventh is read", ripeti("-", 10) + testo({"-sfondo uno, 5", "[c]"}), 5},
  };
  for (const Caso& caso : casi) {
    SCOPED_TRACE(caso.nome);
    Compilazione c = compila_linea("[generale]\r\nlunghezza percorso, 1000\r\n" + caso.generale +
                                   "pendenza, 0, 3\r\n[fine]\r\n");
    EXPECT_EQ(c.t.codice_errore, 0);
    EXPECT_EQ(c.t.tabella[85].inizio, caso.sfondo_uno);
    EXPECT_EQ(c.t.percorso[100].pendenza, 103);  // the route part was read
  }
}

TEST(LineGeneral, KilometreReferencesAreOrderedAfterTheGeneralPart) {
  Compilazione c =
      compila_linea(testo({"[generale]", "lunghezza percorso, 1000",
                           "progressiva chilometrica uno,    0,    91000,    1", "[curve]"}));
  EXPECT_EQ(c.t.codice_errore, 0);
  EXPECT_EQ(c.t.tabella[81].fine, 91100);
  EXPECT_EQ(c.t.tabella[83].fine, 0);
}

TEST(LineGeneral, PreambleAndASecondRouteLength) {
  Compilazione c =
      compila_linea(testo({"titolo, 3", "sfondo uno, 9", "xx[Generale]xx",
                           "lunghezza percorso, 1000", "lunghezza percorso, 2000", "[curve]"}),
                    1);
  EXPECT_EQ(c.t.codice_errore, 0);
  EXPECT_EQ(c.t.tabella[85].inizio, 0);
  EXPECT_EQ(c.t.tabella[84].fine, 2000);
  EXPECT_EQ(c.t.numero_celle, 180);
  EXPECT_EQ(c.t.percorso.size(), 181u);
  EXPECT_EQ(punti(c.t).size(), 9001u);
  EXPECT_EQ(punti(c.t)[8998].tipo, TipoValore::reale);
}

// ---- Route part -----------------------------------------------------------------------

TEST(LineRoute, SeparatorsAndTheLastField) {
  struct Caso {
    const char* nome;
    std::string percorso;
    uint8_t coda;  // gradient byte of the tail cells
  };
  const Caso casi[] = {
      {"two separators skipped", testo({"-a", "-b", "-pendenza, 0, 5"}), 105},
      {"one separator, then a hyphen field skipped", testo({"-a", "-pendenza, 0, 5"}), 100},
      {"headers are no keywords", testo({"[pendenze]", "Pendenza, 0, 5", "[fine]"}), 105},
      {"a complete record ends the text", "pendenza, 0, 5", 105},
      {"a keyword alone at the end is not read", testo({"pendenza, 0, 5", "pendenza"}), 105},
      {"a separator at the end is not read", testo({"pendenza, 0, 5", "-"}), 105},
  };
  for (const Caso& caso : casi) {
    SCOPED_TRACE(caso.nome);
    Compilazione c = compila_linea(kGenerale + caso.percorso);
    EXPECT_EQ(c.t.codice_errore, 0);
    EXPECT_EQ(c.t.percorso[157].pendenza, caso.coda);
  }
}

TEST(LineRoute, EmbeddedGradientsFillEveryCell) {
  Compilazione c = compila_linea(
      kGeneraleCompleta +
      testo({"[pendenze]", "pendenza,   0,    0", "pendenza,  30400,   6", "pendenza,  34000,   10",
             "pendenza,  46500,   0", "pendenza,  53200,   -10", "pendenza,  55200,   -16",
             "pendenza,  55700,   -18", "pendenza,  56100,   -10", "pendenza,  67200,   0",
             "[fine]"}));
  ASSERT_EQ(c.t.codice_errore, 0);
  struct Tratto {
    int primo;
    int ultimo;
    uint8_t valore;
  };
  const Tratto tratti[] = {{0, 607, 100},     {608, 679, 106},  {680, 929, 110},  {930, 1063, 100},
                           {1064, 1103, 90},  {1104, 1113, 84}, {1114, 1121, 82}, {1122, 1343, 90},
                           {1344, 6337, 100}, {6338, 6340, 0}};
  int attesa = 0;
  for (const Tratto& tr : tratti) {
    ASSERT_EQ(tr.primo, attesa);
    for (int k = tr.primo; k <= tr.ultimo; ++k) {
      ASSERT_EQ(c.t.percorso[k].pendenza, tr.valore) << "cell " << k;
    }
    attesa = tr.ultimo + 1;
  }
  EXPECT_EQ(attesa, 6341);
}

TEST(LineRoute, GradientByteAndOddRecords) {
  struct Caso {
    const char* nome;
    std::string percorso;
    int cella;
    uint8_t atteso;
  };
  const Caso casi[] = {
      {"-10", testo({"pendenza, 0, -10", "pendenza, 100, 0"}), 1, 90},
      {"-100", testo({"pendenza, 0, -100", "pendenza, 100, 0"}), 1, 0},
      {"155", testo({"pendenza, 0, 155", "pendenza, 100, 0"}), 1, 255},
      {"before the first record", testo({"pendenza, 100, 7"}), 1, 100},
      {"out of order writes one cell", testo({"pendenza, 500, 1", "pendenza, 200, 2"}), 10, 101},
      {"out of order, then the next", testo({"pendenza, 500, 1", "pendenza, 200, 2"}), 11, 102},
  };
  for (const Caso& caso : casi) {
    SCOPED_TRACE(caso.nome);
    Compilazione c = compila_linea(kGenerale + caso.percorso);
    EXPECT_EQ(c.t.codice_errore, 0);
    EXPECT_EQ(c.t.percorso[caso.cella].pendenza, caso.atteso);
  }
}

// Records crowding the last cells push the fill, one cell per record, up to the last cell;
// one more cell, by a record or by the tail, lies beyond the table.
TEST(LineRoute, GradientFillBeyondTheTableIsAReadingFailure) {
  const std::string generale = testo({"[generale]", "lunghezza percorso, 0", "[x]"});
  Compilazione c = compila_linea(generale + ripeti("pendenza, 6900, 1", 3));
  EXPECT_EQ(c.t.codice_errore, 0);
  ASSERT_EQ(c.t.percorso.size(), 141u);
  EXPECT_EQ(c.t.percorso[137].pendenza, 100);
  EXPECT_EQ(c.t.percorso[138].pendenza, 101);
  EXPECT_EQ(c.t.percorso[140].pendenza, 101);
  for (const int record : {4, 5}) {
    SCOPED_TRACE(record);
    EXPECT_THROW(compila_linea(generale + ripeti("pendenza, 6900, 1", record)), CompileFailure);
  }
}

TEST(LineRoute, CurvesTurnTheGeometry) {
  const double k = 0.001;
  struct Caso {
    const char* nome;
    std::string curve;
    double direzione;  // heading from +y, clockwise, after the curves
  };
  const Caso casi[] = {
      {"right", "curvad4, 100, 100\r\n", 100 * std::atan(k)},
      {"left", "curvaS4, 100, 100\r\n", -100 * std::atan(k)},
      {"first class digit", "curvad45, 100, 100\r\n", 100 * std::atan(k)},
      {"class 1 before 5", "curvad51, 100, 100\r\n", 100 * std::atan(0.0001)},
      {"start behind the current point", "curvad4, 100, 100\r\ncurvad4, 150, 100\r\n",
       150 * std::atan(k)},
  };
  for (const Caso& caso : casi) {
    SCOPED_TRACE(caso.nome);
    Compilazione c = compila_linea(kGenerale + caso.curve, 1);
    ASSERT_EQ(c.t.codice_errore, 0);
    const std::vector<PuntoTracciato> p = punti(c.t);
    EXPECT_NEAR(std::atan2(p[7998].x - p[7997].x, p[7998].y - p[7997].y), caso.direzione, 1e-12);
    EXPECT_EQ(p[100].x, 0.0);  // straight up to the start
    EXPECT_EQ(p[7999].tipo, TipoValore::vuoto);
  }
}

TEST(LineRoute, SpansAndBoardsGoToTheirStores) {
  Compilazione c = compila_linea(
      kGenerale + testo({"montagna,   1000,  1700,  11", "cartello_indicatore,  1100,   (A)",
                         "indicatori_vmax,  7900,  140,  160,  160,  2,  ,  ,  ,  0"}));
  ASSERT_EQ(c.t.codice_errore, 0);
  EXPECT_EQ(c.t.numero_montagne, 1);
  EXPECT_EQ(c.t.percorso[20].montagna, 1);
  EXPECT_EQ(c.t.percorso[33].montagna, 1);
  EXPECT_EQ(c.t.percorso[27].tipo, tipo_cella::riempitivo_montagna);
  // A caption replaces a montagna filler.
  EXPECT_EQ(c.t.percorso[23].tipo, tipo_cella::cartello);
  EXPECT_EQ(c.t.percorso[23].valore_1, 80);
  EXPECT_EQ(c.t.percorso[159].tipo, tipo_cella::indicatore_v_max);
  EXPECT_EQ(c.t.percorso[159].valore_1, 2800);
  EXPECT_EQ(c.t.percorso[159].valore_4, 20);
}

TEST(LineRoute, RejectedStoreEndsTheLineText) {
  struct Caso {
    const char* nome;
    std::string percorso;
    int32_t codice;
    int32_t posizione;
  };
  const Caso casi[] = {
      {"board on a sign",
       testo({"cartello_indicatore,  900,   (A)",
              "indicatori_vmax,  900,  140,  160,  160,  0,  ,  ,  ,  0", "pendenza, 0, 5"}),
       21, 900},
      {"81st span", ripeti("montagna, 100, 200, 1", 80) + testo({"montagna, 300, 400, 1"}), 26,
       300},
  };
  for (const Caso& caso : casi) {
    SCOPED_TRACE(caso.nome);
    Compilazione c = compila_linea(kGenerale + caso.percorso);
    EXPECT_EQ(c.t.codice_errore, caso.codice);
    EXPECT_EQ(c.t.posizione_errore, caso.posizione);
    EXPECT_EQ(c.t.diagnostiche.back().posizione, caso.posizione);
    EXPECT_EQ(c.t.diagnostiche.back().riga, 4 + (caso.codice == 21 ? 1 : 80));
    EXPECT_FALSE(c.segue);
    EXPECT_FALSE(c.sorgenti.presente(Testo::linea));
    EXPECT_EQ(c.t.percorso[100].pendenza, 0);  // no tail fill
  }
}

TEST(LineRoute, SignCaptions) {
  Compilazione c = compila_linea(
      kGeneraleCompleta +
      testo({"[indicazioni]", "cartello_indicatore,  68500,   (PONTE          )(FIUME ZEMBRIOLA)",
             "cartello_indicatore,  76400,   (BIVIO     )(MARSEGA   )"}));
  ASSERT_EQ(c.t.codice_errore, 0);
  EXPECT_EQ(c.t.percorso[1371].tipo, tipo_cella::cartello);
  EXPECT_EQ(c.t.percorso[1371].valore_1, 80);
  EXPECT_EQ(c.t.tabella[80].nome, "(PONTE          )(FIUME ZEMBRIOLA)");
  EXPECT_EQ(c.t.percorso[1529].valore_1, 79);
  EXPECT_EQ(c.t.tabella[79].nome, "(BIVIO     )(MARSEGA   )");
  EXPECT_EQ(c.t.tabella[79].inizio, 0);
  EXPECT_EQ(c.didascalie, 78);
}

TEST(LineRoute, EightyCaptionsAndNoMore) {
  std::string righe;
  for (int n = 0; n < 81; ++n) {
    righe += "cartello_indicatore, " + std::to_string(100 + 50 * n) + ", (C" + std::to_string(n) +
             ")\r\n";
  }
  const std::string generale = testo({"[generale]", "lunghezza percorso, 10000", "[x]"});
  // The 80 captions that fit.
  Compilazione ottanta = compila_linea(generale + righe.substr(0, righe.rfind("cartello")));
  EXPECT_EQ(ottanta.t.codice_errore, 0);
  EXPECT_TRUE(ottanta.segue);
  EXPECT_EQ(ottanta.didascalie, 0);
  EXPECT_EQ(ottanta.t.tabella[1].nome, "(C79)");
  EXPECT_EQ(ottanta.t.percorso[cella_di(100 + 50 * 79)].valore_1, 1);

  Compilazione troppe = compila_linea(generale + righe + "pendenza, 0, 5\r\n");
  EXPECT_EQ(troppe.t.codice_errore, 27);
  EXPECT_EQ(troppe.t.posizione_errore, 4100);
  EXPECT_FALSE(troppe.segue);
  EXPECT_FALSE(troppe.sorgenti.presente(Testo::linea));
  EXPECT_EQ(troppe.t.percorso[cella_di(4100)].tipo, 0);
  EXPECT_EQ(troppe.t.tabella[0].nome, "");
  EXPECT_EQ(troppe.t.percorso[10].pendenza, 0);  // no tail fill after this exit
}

}  // namespace
}  // namespace compila
