#include "compiler/diagnostica_completa.h"
#include "compiler/compile_state.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/statuses.h"
#include "compiler/memorizza_dati.h"
#include "compiler/memory_source_texts.h"
#include "compiler/status_messages.h"

namespace compila {
namespace {

struct Atteso {
  int32_t codice;
  Sorgente sorgente;
  int riga;
  int colonna;
  std::string messaggio;
  std::optional<int32_t> posizione;
};

struct Esito {
  CompileState specificata;
  std::vector<Diagnostica> elenco;
  bool testi_intatti = false;
};

// The specified compilation, then the listing of every fault over the same texts.
Esito elenca(const std::string& linea, const std::string& treno, int32_t crea = 1) {
  Esito e;
  e.specificata.crea_tracciato = crea;
  MemorySourceTexts prima(linea, treno);
  memorizza_dati(e.specificata, prima);
  MemorySourceTexts sorgenti(linea, treno);
  e.elenco = diagnostica_completa(e.specificata, e.specificata.diagnostiche, sorgenti);
  e.testi_intatti = sorgenti.presente(Testo::linea) && sorgenti.presente(Testo::treno);
  return e;
}

void confronta(const std::vector<Diagnostica>& elenco, const std::vector<Atteso>& attesi) {
  ASSERT_EQ(elenco.size(), attesi.size());
  for (size_t i = 0; i < attesi.size(); ++i) {
    SCOPED_TRACE(i);
    const Diagnostica& d = elenco[i];
    const Atteso& a = attesi[i];
    EXPECT_EQ(d.codice, a.codice);
    EXPECT_EQ(d.sorgente, a.sorgente);
    EXPECT_EQ(d.riga, a.riga);
    EXPECT_EQ(d.colonna, a.colonna);
    EXPECT_EQ(testo_stato(d), a.messaggio);
    EXPECT_EQ(d.posizione, a.posizione);
  }
}

// Route length 10000: N = 340, so a record may stand at most at 16900 m.
const std::string kLineaSetteGuasti =
    "[generale]\r\n"
    "lunghezza percorso,    10000\r\n"
    "progressiva chilometrica uno, 0, 1025, 0\r\n"
    "[curve]\r\n"
    "cartello_indicatore,   500,   (A)\r\n"
    "cartello_indicatore,   500,   (B)\r\n"
    "pendenza, 1000, 300\r\n"
    "indicatori_vmax, 99000, 0, 0, 0, 0, 0, 0, 0, 0\r\n"
    "pendenza, 2000, 5\r\n"
    "[fine]\r\n";

// The second station is refused for its length; the third then keeps its distance from the
// first, and is not blamed for standing close to the refused one.
const std::string kTrenoSetteGuasti =
    "[generale]\r\n"
    "velocita, 0, 100\r\n"
    "stazione, 300, 2, 800, 0,0,0, 0,0,0, 0,0,0, 0, 13,41,0, ALFA\r\n"
    "stazione, 2000, 2, 750, 0,0,0, 0,0,0, 0,0,0, 0, 13,45,0, BETA\r\n"
    "stazione, 2100, 2, 400, 0,0,0, 0,0,0, 0,0,0, 0, 13,46,0, GAMMA\r\n"
    "segnale, 500, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0\r\n"
    "velocita, 3000, 1300\r\n"
    "[fine]\r\n";

TEST(DiagnosticaCompleta, ListsEveryIndependentFaultOfBothTextsInTextOrder) {
  const Esito e = elenca(kLineaSetteGuasti, kTrenoSetteGuasti);
  // The specified compilation stops at the caption clash, as it always has.
  EXPECT_EQ(e.specificata.codice_errore, 6);
  EXPECT_EQ(e.specificata.posizione_errore, 500);
  EXPECT_EQ(e.specificata.diagnostiche.size(), 1u);
  EXPECT_TRUE(e.testi_intatti);
  confronta(
      e.elenco,
      {
          {2, Sorgente::linea, 3, 34,
           "kilometre reference 1 value 2, kilometre offset: 1025 is not a multiple of 50",
           std::nullopt},
          {6, Sorgente::linea, 6, 1,
           "a sign caption's cell is already taken by the sign caption at linea.txt:5", 500},
          {25, Sorgente::linea, 7, 17,
           "gradient value 2, gradient: 300 per mille is outside its range (from -100 to 155 per "
           "mille): the compilation refuses the record with status 25",
           std::nullopt},
          {15, Sorgente::linea, 8, 18,
           "speed-limit board value 1, posizione: 99000 m lies beyond the route cells (at most "
           "16900 m)",
           99000},
          {9, Sorgente::treno, 4, 20, "station value 3, length: 750 is not a multiple of 100",
           2000},
          {16, Sorgente::treno, 6, 1,
           "a signal's cell is already taken by the sign caption at linea.txt:5", 500},
          {25, Sorgente::treno, 7, 17,
           "speed limit value 2, speed: 1300 km/h is outside its range (from 0 to 1277 km/h): the "
           "compilation refuses the record with status 25",
           std::nullopt},
      });
}

// A train text of `n` stations 1000 m apart.
std::string molte_stazioni(int n) {
  std::string treno = "[generale]\r\n";
  for (int k = 0; k < n; ++k) {
    treno += "stazione, " + std::to_string(300 + 1000 * k) + ", 2, 200, 0,0,0, 0,0,0, 0,0,0, 0, " +
             "0,0,0, S\r\n";
  }
  return treno;
}

TEST(DiagnosticaCompleta, AFaultThatFollowsFromAnEarlierOneIsNotListed) {
  const std::string g = "[generale]\r\nlunghezza percorso, 1000\r\n[curve]\r\n";
  const std::string treno = "[generale]\r\nsegnale, 500, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0\r\n";
  struct Caso {
    const char* nome;
    std::string linea;
    std::string treno;
    std::vector<Atteso> attesi;
  };
  const std::vector<Caso> casi{
      // The specified reading stops the train text at its first signal after status 15.
      {"a record beyond the route does not stop the signals",
       g + "pendenza, 7950, 1\r\n",
       treno,
       {{15, Sorgente::linea, 4, 11,
         "gradient value 1, position: 7950 m lies beyond the route cells (at most 7900 m)", 7950}}},
      // Without cells nothing later can be placed: one fault, not one per record.
      {"a refused route length is the only fault",
       "[generale]\r\nlunghezza percorso, -5900\r\n[curve]\r\npendenza, 100, 1\r\n",
       treno,
       {{1, Sorgente::linea, 2, 21,
         "route length value 1, length: -5900 m is outside its range (from 0 to 1000000 m): the "
         "compilation refuses the record with status 1",
         std::nullopt}}},
      {"a route length above the limit",
       "[generale]\r\nlunghezza percorso, 1000001\r\n[curve]\r\n",
       treno,
       {{1, Sorgente::linea, 2, 21,
         "route length value 1, length: 1000001 m is outside its range (from 0 to 1000000 m): the "
         "compilation refuses the record with status 1",
         std::nullopt}}},
      // A number that does not fit passes over its record only; the next line is read.
      {"an unreadable record is passed over",
       g + "pendenza, 99999999999, 1\r\npendenza, 100, 1000\r\n",
       treno,
       {{25, Sorgente::linea, 4, 11,
         "gradient value 1, position: the number 99999999999 does not fit a 32-bit field",
         std::nullopt},
        {25, Sorgente::linea, 5, 16,
         "gradient value 2, gradient: 1000 per mille is outside its range (from -100 to 155 per "
         "mille): the compilation refuses the record with status 25",
         std::nullopt}}},
      // Stations beyond the entries are one fault: the 79th, at line 80, reaches them.
      {"too many stations is listed once",
       "[generale]\r\nlunghezza percorso, 100000\r\n[x]\r\n",
       molte_stazioni(81),
       {{10, Sorgente::treno, 80, 1, "stations and sign captions take more than 78 table entries",
         std::nullopt}}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    const Esito e = elenca(c.linea, c.treno, 0);
    ASSERT_FALSE(e.specificata.diagnostiche.empty());
    confronta(e.elenco, c.attesi);
  }
}

TEST(DiagnosticaCompleta, ACleanTextListsNothingAndTheSpecifiedStatusesFollowTheTexts) {
  const std::string linea = "[generale]\r\nlunghezza percorso, 1000\r\n[curve]\r\n[fine]\r\n";
  const Esito pulito = elenca(linea, "[generale]\r\nvelocita, 0, 100\r\n");
  EXPECT_EQ(pulito.specificata.codice_errore, 0);
  EXPECT_TRUE(pulito.elenco.empty());

  // The finishing pass and the stamps come after the compilation: their statuses are those
  // of the specified tables, told after the faults of the texts.
  CompileState t;
  MemorySourceTexts prima(linea, "[generale]\r\nstazione, 325, 2, 800\r\n");
  memorizza_dati(t, prima);
  Diagnostica rifinitura;
  rifinitura.codice = 12;
  rifinitura.sorgente = Sorgente::rifinitura;
  t.diagnostiche.push_back(rifinitura);
  MemorySourceTexts sorgenti(linea, "[generale]\r\nstazione, 325, 2, 800\r\n");
  const std::vector<Diagnostica> elenco = diagnostica_completa(t, t.diagnostiche, sorgenti);
  ASSERT_EQ(elenco.size(), 2u);
  EXPECT_EQ(elenco[0].codice, 8);
  EXPECT_EQ(testo_stato(elenco[0]), "station value 1, position: 325 is not a multiple of 50");
  EXPECT_EQ(elenco[1].codice, 12);
}

}  // namespace
}  // namespace compila
