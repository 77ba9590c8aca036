// The compiled scenario: route cells, the station table, the plan-view geometry and the
// status of one compilation (the records themselves are in scenario/file_records.h), and the
// statuses a compilation records.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scenario/diagnostic.h"
#include "scenario/file_records.h"

namespace compila {

// The record keywords of the kilometre references, in the order of their entries 81 to 83.
inline constexpr std::array<std::string_view, 3> kKilometreReferenceKeywords{
    "progressiva chilometrica tre", "progressiva chilometrica due", "progressiva chilometrica uno"};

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
  int colonna_occupante = 0;  // the span of that record's keyword, 0 when unknown
  int colonna_fine_occupante = 0;
};

// Where a record was read: the text and its line.
struct OrigineCella {
  Sorgente sorgente = Sorgente::nessuna;
  int riga = 0;
  int colonna = 0;  // the span of the record's keyword on that line
  int colonna_fine = 0;
};

inline constexpr int32_t kMarginePercorso = 7000;  // metres of route cells after the route
inline constexpr int kMaxMontagne = 80;

// What a compilation produced, a plain record: the names, the route cells, the table, the
// plan-view geometry and the status. The writers, the documents and the tools read it; the
// compilers fill it through their own state (compiler/compile_state.h).
struct RouteTables {
  std::string nome_linea;
  std::string nome_treno;

  std::vector<CellaPercorso> percorso;  // cells 0 to numero_celle; empty until created
  bool percorso_creato = false;
  std::array<VoceTabella, kVociTabella> tabella{};
  // The geometry as the compilation builds it (only when `crea_tracciato` is not 0).
  PianoTracciato piano_tracciato;

  int32_t crea_tracciato = 0;
  int32_t lunghezza_estesa = 0;
  int32_t numero_celle = 0;

  int32_t codice_errore = 0;
  int32_t posizione_errore = 0;
};

// True when c is an index of `percorso`.
bool cella_esiste(const RouteTables& t, int64_t c);

// A cell is free when it holds nothing or only a montagna filler. Cells outside the table
// are never free.
bool cella_libera(const RouteTables& t, int64_t c);

}  // namespace compila
