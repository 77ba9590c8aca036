// The compiled scenario: route cells, the station table, the plan-view geometry and the
// working scalars of one compilation. Every procedure of the compiler, the finishing pass
// and the writers receives this struct by reference, so tests can build any state.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scenario/diagnostic.h"

namespace compila {

// One route cell covers 50 m. Written as a 15-byte record of the ".dat" file.
struct CellaPercorso {
  uint8_t tipo = 0;
  int16_t valore_1 = 0;
  int16_t valore_2 = 0;
  int16_t valore_3 = 0;
  int16_t valore_4 = 0;
  uint8_t tempo = 0;
  uint8_t preavviso = 0;
  uint8_t montagna = 0;
  uint8_t velocita = 0;
  uint8_t pendenza = 0;
  uint8_t aderenza = 0;
};

// Kinds of a route cell's point object.
namespace tipo_cella {
inline constexpr uint8_t libera = 0;
inline constexpr uint8_t segnale = 1;
inline constexpr uint8_t fine_rallentamento = 2;
inline constexpr uint8_t inizio_rallentamento = 3;
inline constexpr uint8_t avviso_rallentamento = 4;
inline constexpr uint8_t approccio_rallentamento = 5;
inline constexpr uint8_t indicatore_v_max = 6;
inline constexpr uint8_t fermata = 10;
inline constexpr uint8_t riempitivo_montagna = 11;
inline constexpr uint8_t abbattimento = 12;
inline constexpr uint8_t abbattimento_senza_valore = 13;
inline constexpr uint8_t cartello = 14;
}  // namespace tipo_cella

// One record of the ".sim" table. `nome` holds single-byte (Windows-1252) text.
struct VoceTabella {
  uint8_t tipo = 0;
  int32_t inizio = 0;
  int32_t fine = 0;
  int32_t posizione = 0;
  uint8_t opzione_a = 0;
  std::string nome;
  int16_t numero_a = 0;
  int16_t numero_b = 0;
  int16_t numero_c = 0;
  int16_t numero_d = 0;
  int16_t numero_e = 0;
  uint8_t opzione_b = 0;
  uint8_t opzione_c = 0;
  uint8_t opzione_d = 0;
  uint8_t opzione_e = 0;
  int32_t orario = 0;
};

inline constexpr int kVociTabella = 87;
// Fixed entries of `tabella`.
namespace voce {
inline constexpr int prima_didascalia = 80;  // captions count down from here
inline constexpr int progressiva_tre = 81;
inline constexpr int progressiva_due = 82;
inline constexpr int progressiva_uno = 83;
inline constexpr int treno = 84;
inline constexpr int linea = 85;
inline constexpr int ripetizione = 86;
}  // namespace voce

// The record keywords of the kilometre references, in the order of their entries 81 to 83.
inline constexpr std::array<std::string_view, 3> kKilometreReferenceKeywords{
    "progressiva chilometrica tre", "progressiva chilometrica due", "progressiva chilometrica uno"};

// The tag of a geometry value is written to the file: the OLE Automation variant numbers.
enum class TipoValore : uint8_t { vuoto = 0, intero = 2, reale = 5 };

// One metre of plan-view geometry. Integer points keep their exact 16-bit value in x and y.
struct PuntoTracciato {
  double x = 0.0;
  double y = 0.0;
  TipoValore tipo = TipoValore::vuoto;
};

// A run of geometry steps over the points [inizio, fine): a straight step repeats the step
// from point i - 2 to point i - 1, a turning step rotates it by about k radians.
struct TrattoTracciato {
  int32_t inizio = 0;
  int32_t fine = 0;
  bool curva = false;
  double k = 0.0;  // turn per metre of a turning run
};

// The plan-view geometry as the steps that compute it rather than one stored point per
// metre: points 0 and 1 as seeded, then the runs, one after the other from point 2, then
// empty points up to `ultimo`. Whoever needs the points computes them again with the same
// steps in the same order (compiler/geometry.h), so every reader sees the same doubles.
struct PianoTracciato {
  bool creato = false;
  int32_t ultimo = 0;  // index of the last point: lunghezza_estesa
  std::array<PuntoTracciato, 2> seme{};
  // Points 0 and 1 as the first run found them: the state the steps start from.
  std::array<PuntoTracciato, 2> partenza{};
  std::vector<TrattoTracciato> tratti;

  // One past the last computed point: 2 while there is no run.
  int32_t fine() const { return tratti.empty() ? 2 : tratti.back().fine; }
};

// Where a recorded status came from, for the diagnostics.
enum class Sorgente : uint8_t { nessuna, linea, treno, rifinitura, timbri };

// One recorded status, in the order recorded. `codice_errore` is always the last one.
struct Diagnostica {
  int32_t codice = 0;
  Sorgente sorgente = Sorgente::nessuna;
  int riga = 0;                      // line of the source text, 0 when none
  std::optional<int32_t> posizione;  // route position in metres, when the status names one
  std::optional<int32_t> cella;      // route cell, for the finishing pass
  int colonna = 0;                   // column of the keyword field on that line, 0 when none
  int colonna_fine = 0;              // the column just past that field, 0 when none
  Message dettaglio{};               // what exactly went wrong, when more is known
  std::string campo{};               // the value it concerns ("station value 1, position")
  // For a cell already taken: the record that holds it, when the compilation placed it.
  Sorgente sorgente_occupante = Sorgente::nessuna;
  int riga_occupante = 0;
  uint8_t tipo_occupante = 0;
};

// Where a record was read: the text and its line.
struct OrigineCella {
  Sorgente sorgente = Sorgente::nessuna;
  int riga = 0;
};

// A kilometre reference as its record gave it, and where the values stood.
struct ProgressivaLetta {
  int riga = 0;
  std::array<int, 3> colonne{};
  int32_t inizio = 0;
  int32_t fine = 0;
  int32_t posizione = 0;
  std::array<int, 3> colonne_fine{};  // the column just past each value
};

inline constexpr int32_t kMarginePercorso = 7000;  // metres of route cells after the route
inline constexpr int kMaxMontagne = 80;

struct RouteTables {
  std::string nome_linea;
  std::string nome_treno;

  std::vector<CellaPercorso> percorso;  // cells 0 to numero_celle; empty until created
  bool percorso_creato = false;
  std::array<VoceTabella, kVociTabella> tabella{};
  // The geometry as the compilation builds it (only when `crea_tracciato` is not 0).
  PianoTracciato piano_tracciato;
  // The geometry as a table of points 0 to lunghezza_estesa, only where a reader has decoded
  // one from a geometry file; the compilation never builds it.
  std::vector<PuntoTracciato> tracciato;
  bool tracciato_creato = false;

  std::array<int32_t, kMaxMontagne + 1> montagna_inizio{};
  std::array<int32_t, kMaxMontagne + 1> montagna_fine{};
  int32_t numero_montagne = 0;

  int32_t crea_tracciato = 0;
  int32_t lunghezza_estesa = 0;
  int32_t numero_celle = 0;
  std::string riga;

  int32_t codice_errore = 0;
  int32_t posizione_errore = 0;

  // Where the reader stands, so that a status recorded by a store names its source line.
  Sorgente sorgente_corrente = Sorgente::nessuna;
  int riga_corrente = 0;
  int colonna_corrente = 0;
  int colonna_fine_corrente = 0;
  std::vector<Diagnostica> diagnostiche;
  // The record that placed the object of each cell (filled as objects are placed), and the
  // kilometre references "tre", "due", "uno" as read, so that a fault can name its record.
  std::vector<OrigineCella> origini;
  std::array<ProgressivaLetta, 3> progressive_lette{};
};

// Rounds to the nearest integer, an exact half going to the even neighbour.
int64_t arrotonda(double valore);

// The `pendenza` byte holds the gradient in per mille plus 100, low 8 bits.
inline constexpr int kScartoPendenza = 100;
constexpr uint8_t codifica_pendenza(int64_t gradiente) {
  return static_cast<uint8_t>((gradiente + kScartoPendenza) & 0xFF);
}
constexpr int gradiente_di(uint8_t pendenza) {
  return int{pendenza} - kScartoPendenza;
}

// The `velocita` byte holds the speed limit in steps of 5 km/h, rounded, low 8 bits.
inline constexpr int kPassoVelocita = 5;
inline uint8_t codifica_velocita(int32_t km_h) {
  return static_cast<uint8_t>(arrotonda(km_h / static_cast<double>(kPassoVelocita)) & 0xFF);
}
constexpr int km_h_di(uint8_t velocita) {
  return int{velocita} * kPassoVelocita;
}

// The cell of route position p: p / 50 + 1, rounded. Wide, so that a position computed
// from two values (x + l) can be tested against the table before anything overflows.
int64_t cella_di(int64_t p);

// True when c is an index of `percorso`.
bool cella_esiste(const RouteTables& t, int64_t c);

// A cell is free when it holds nothing or only a montagna filler. Cells outside the table
// are never free.
bool cella_libera(const RouteTables& t, int64_t c);

// Records a status: sets `codice_errore` and appends a diagnostic at the reader's position.
void registra_stato(RouteTables& t, int32_t codice);

// Notes that the record being read placed the object of cell c.
void segna_origine(RouteTables& t, int64_t c);

// Records a status for a cell that is already taken, naming the record that holds it.
void registra_cella_presa(RouteTables& t, int32_t codice, int64_t c);

// Sets `posizione_errore` and gives the last recorded status that position.
void registra_posizione(RouteTables& t, int32_t posizione);

}  // namespace compila
