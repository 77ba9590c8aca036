// The points computed from the plan against the table that the old per-metre steps build
// (testing/reference_geometry.h), bit for bit, for the built-in line and for generated lines
// that take every road through the steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "compiler/compile_state.h"
#include "compiler/geometry.h"
#include "compiler/memorizza_dati.h"
#include "compiler/memory_source_texts.h"
#include "scenario/line_source.h"
#include "scenario/text_writer.h"
#include "testing/generated_line.h"
#include "testing/reference_geometry.h"

namespace compila {
namespace {

struct Compilata {
  CompileState t;
  ReferenceGeometry riferimento;
};

std::string minuscolo(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Compiles the line text, and replays its curve records on the reference steps as the line
// compiler calls the steps: seed, one call per curve until one passes the point limit, then
// the straight tail. The texts here keep every record on a line of its own.
Compilata compila(const std::string& linea, int32_t lunghezza) {
  Compilata c{CompileState{}, ReferenceGeometry(lunghezza + kMarginePercorso)};
  c.t.nome_linea = "Linea";
  c.t.nome_treno = "Treno";
  c.t.crea_tracciato = 1;
  MemorySourceTexts sorgenti(linea, kTrenoVuoto);
  memorizza_dati(c.t, sorgenti);

  c.riferimento.semina();
  int32_t i = 2;
  bool entro_il_limite = true;
  std::istringstream righe(linea);
  std::string riga;
  while (entro_il_limite && std::getline(righe, riga)) {
    if (!minuscolo(riga).starts_with("curva")) continue;
    std::istringstream campi(riga);
    std::string parola, inizio, lunghezza_curva;
    std::getline(campi, parola, ',');
    std::getline(campi, inizio, ',');
    std::getline(campi, lunghezza_curva, ',');
    entro_il_limite = c.riferimento.percorri_curva(i, std::stoi(inizio), std::stoi(lunghezza_curva),
                                                   *curvatura(parola));
  }
  if (entro_il_limite) c.riferimento.completa(i);
  return c;
}

// Bit for bit: the tag and both doubles of every point.
void confronta(const Compilata& c) {
  const std::vector<PuntoTracciato> calcolati = tabella_punti(c.t.piano_tracciato);
  const std::vector<PuntoTracciato>& attesi = c.riferimento.punti();
  ASSERT_EQ(calcolati.size(), attesi.size());
  for (size_t m = 0; m < attesi.size(); ++m) {
    const PuntoTracciato& a = attesi[m];
    const PuntoTracciato& p = calcolati[m];
    if (p.tipo != a.tipo || std::bit_cast<uint64_t>(p.x) != std::bit_cast<uint64_t>(a.x) ||
        std::bit_cast<uint64_t>(p.y) != std::bit_cast<uint64_t>(a.y)) {
      FAIL() << "point " << m << " is (" << p.x << ", " << p.y << ") tag "
             << static_cast<int>(p.tipo) << ", the old steps give (" << a.x << ", " << a.y
             << ") tag " << static_cast<int>(a.tipo);
    }
  }
}

std::string linea(int32_t lunghezza, const std::string& curve) {
  return "[generale]\r\nlunghezza percorso, " + std::to_string(lunghezza) + "\r\n[curve]\r\n" +
         curve + "[fine]\r\n";
}

TEST(GeometryPlan, BuiltInLineGivesThePointsOfTheOldSteps) {
  const Compilata c = compila(testo_in_byte(testo_linea()), 310000);
  ASSERT_EQ(c.t.codice_errore, 0);
  EXPECT_LT(c.t.piano_tracciato.tratti.size(), 400u);  // a plan, not a point per metre
  confronta(c);
}

// In pieces of any size, across the ends of the runs, the same points in the same order.
TEST(GeometryPlan, PiecesOfRunsGiveThePointsOfTheTable) {
  const Compilata c = compila(testo_in_byte(testo_linea()), 310000);
  const std::vector<PuntoTracciato> tabella = tabella_punti(c.t.piano_tracciato);
  for (int32_t pezzo : {1, 7, 6553, 400000}) {
    SCOPED_TRACE(pezzo);
    StatoPassi s = stato_iniziale(c.t.piano_tracciato);
    size_t m = 2;
    for (const TrattoTracciato& r : c.t.piano_tracciato.tratti) {
      for (int32_t da = r.inizio; da < r.fine; da += pezzo) {
        calcola_tratto(r, da, std::min(r.fine, da + pezzo), s, [&](double x, double y) {
          EXPECT_EQ(std::bit_cast<uint64_t>(x), std::bit_cast<uint64_t>(tabella[m].x)) << m;
          EXPECT_EQ(std::bit_cast<uint64_t>(y), std::bit_cast<uint64_t>(tabella[m].y)) << m;
          ++m;
        });
      }
    }
    EXPECT_EQ(m, static_cast<size_t>(c.t.piano_tracciato.fine()));
  }
}

TEST(GeometryPlan, GeneratedLinesGiveThePointsOfTheOldSteps) {
  struct Caso {
    const char* nome;
    int32_t lunghezza;
    std::string curve;
    int32_t stato;
  };
  std::string ogni_classe;
  for (int classe = 1; classe <= 6; ++classe) {
    const int32_t a = classe * 4000;
    ogni_classe += "curvad" + std::to_string(classe) + ", " + std::to_string(a) + ", 700\r\n";
    ogni_classe +=
        "CURVAS" + std::to_string(classe) + ", " + std::to_string(a + 2000) + ", 900\r\n";
  }
  const Caso casi[] = {
      {"every class, both sides, straight tail", 40000, ogni_classe, 0},
      // The second starts inside the first: only its rest is turned; the third lies wholly
      // behind the current point and turns nothing.
      {"a curve cut by the next one", 20000,
       "curvad5, 3000, 2000\r\ncurvas6, 4000, 1500\r\ncurvad1, 4500, 200\r\ncurvas4, 9000, 10\r\n",
       0},
      {"the point limit", 1000000, "curvad4, 500000, 1000\r\ncurvas2, 999900, 200\r\n", 103},
      {"a straight line only", 5000, "", 0},
  };
  for (const Caso& caso : casi) {
    SCOPED_TRACE(caso.nome);
    const Compilata c = compila(linea(caso.lunghezza, caso.curve), caso.lunghezza);
    EXPECT_EQ(c.t.codice_errore, caso.stato);
    confronta(c);
  }
}

TEST(GeometryPlan, LongGeneratedLinesGiveThePointsOfTheOldSteps) {
  for (int32_t lunghezza : {310000, 1000000}) {
    SCOPED_TRACE(lunghezza);
    const Compilata c = compila(generated_line(lunghezza), lunghezza);
    ASSERT_EQ(c.t.codice_errore, 0);
    confronta(c);
  }
}

}  // namespace
}  // namespace compila
