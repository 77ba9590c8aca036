// A small scenario for the route picture tests, compiled from source texts by the real
// compiler: 20 km of line with curves, gradients, a montagna span, two kilometre sections,
// a speed board, a sign, five stations (one a junction without a stop), six signals and two
// slowdowns.
#pragma once

#include <string>

#include "base/file_names.h"
#include "compiler/compilation.h"
#include "compiler/memory_source_texts.h"
#include "compiler/route_tables.h"
#include "compiler/source_texts.h"
#include "driver/run.h"
#include "scenario/line_source.h"
#include "scenario/train_source.h"
#include "testing/memory_file_system.h"

namespace compila::plot_test {

inline const std::string kLinea =
    "[generale]\r\n"
    "lunghezza percorso, 20000\r\n"
    "progressiva chilometrica uno, 0, 91000, 0\r\n"
    "progressiva chilometrica due, 12000, -12000, 0\r\n"
    "progressiva chilometrica tre, 0, 0, 0\r\n"
    "sfondo uno, 1\r\nsfondo due, 3\r\nsfondo tre, 2\r\n"
    "ripetizione segnali 4 codici, 0, 0\r\n"
    "[curve]\r\n"
    "curvad4, 2000, 1500\r\n"
    "curvas3, 6000, 2500\r\n"
    "curvad5, 13000, 800\r\n"
    "[pendenze]\r\n"
    "pendenza, 0, 0\r\npendenza, 3000, 6\r\npendenza, 8000, -4\r\npendenza, 14000, 12\r\n"
    "pendenza, 17000, 0\r\n"
    "[montagne]\r\n"
    "montagna, 5000, 7000, 1\r\n"
    "[indicazioni]\r\n"
    "indicatori_vmax, 900, 140, 160, 160, 0, , , , 0\r\n"
    "cartello_indicatore, 4000, Km 95 (prova)\r\n"
    "[fine]\r\n";

inline const std::string kTreno =
    "[generale]\r\n"
    "percentuale massa frenata, 125\r\nnumero vetture, 10\r\n"
    "velocita, 0, 100\r\nvelocita, 6000, 80\r\nvelocita, 10000, 120\r\n"
    "aderenza, 0, 100\r\n"
    "orologio, 13 40 30\r\nsabbia, 5\r\n"
    "stazione, 300, 2, 800, 0,0,0, 0,0,0, 0,0,0, 0, 13,41,0, Alpha & <Beta>\r\n"
    "stazione, 4600, 2, 600, 0,0,0, 0,0,0, 0,0,0, 0, 13,45,0, Gamma \"Sud\"\r\n"
    "stazione, 9600, 26, 200, 0,0,0, 0,0,0, 0,0,0, 0, 13,50,0, Bivio Delta\r\n"
    "stazione, 14500, 2, 600, 0,0,0, 0,0,0, 0,0,0, 0, 13,55,0, Epsilon\r\n"
    "stazione, 19500, 2, 800, 0,0,0, 0,0,0, 0,0,0, 0, 14,00,0, Zeta\xE8\r\n"
    "segnale, 2300, 1, 1,0,0, 0, 1, 1,0,0, 0\r\n"
    "segnale, 3500, 1, 1,0,0, 0, 1, 1,0,0, 0\r\n"
    "segnale, 6200, 1, 1,0,0, 0, 1, 1,0,0, 0\r\n"
    "segnale, 11000, 1, 1,0,0, 0, 1, 1,0,0, 0\r\n"
    "segnale, 16000, 1, 1,0,0, 0, 1, 1,0,0, 0\r\n"
    "segnale, 18800, 1, 1,0,0, 0, 1, 1,0,0, 0\r\n"
    "rallentamento, 8000, 30, 400, 0, 1, 30\r\n"
    "rallentamento, 15200, 60, 600, 0, 1, 60\r\n"
    "[fine]\r\n";

inline RouteTables compiled_fixture() {
  RouteTables t;
  t.nome_linea = "Linea_Prova";
  t.nome_treno = "PR 1";
  MemorySourceTexts sources(kLinea, kTreno);
  compila_scenario(t, 1, sources);
  return t;
}

// The built-in scenario, compiled as a run compiles it.
inline RouteTables compiled_builtin() {
  RouteTables t;
  t.nome_linea = kNomeLinea;
  t.nome_treno = kNomeTreno;
  MemoryFileSystem fs;
  const FileNames names{"F", t.nome_linea, t.nome_treno};
  dati_linea(fs, names);
  dati_treno(fs, names);
  FileSourceTexts sources(fs, names.linea_txt(), names.treno_txt(), true);
  compila_scenario(t, 1, sources);
  return t;
}

// Until the built-in line is in, its table holds a handful of lines.
inline bool builtin_is_complete() {
  const BuiltInText linea = linea_text();
  int lines = 0;
  while (lines < kBuiltInTextEntries && linea[static_cast<size_t>(lines)] != kEndMarker) ++lines;
  return lines > 100;
}

}  // namespace compila::plot_test
