// The promise of recover, checked on one input in the recover fuzzer's form. A small
// scenario is compiled once; the input is a list of damages to its three files: the first
// byte picks a file to cut short (its value modulo 4: route cells, table, geometry, none)
// and the next two bytes, little-endian, the length it keeps; then every four bytes
// overwrite one byte (three bytes of offset into the three files laid end to end, one byte
// of value). Whatever the damage, recovering ends with texts and reports, never a crash or
// a hang; and when nothing is reported, the texts compile back to the damaged files.
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "compiler/compilation.h"
#include "compiler/memory_source_texts.h"
#include "compiler/route_tables.h"
#include "inspect/dump.h"
#include "inspect/recover.h"
#include "inspect/recover_curves.h"
#include "output/binary_writers.h"
#include "testing/byte_strings.h"

namespace compila {

namespace recover_check_detail {

// Every kind of record, two curves where the second starts inside the first, close spans,
// a slowdown with its warning board and one too early for it.
inline constexpr const char* kLinea =
    "[generale]\r\nlunghezza percorso,    3000\r\n"
    "progressiva chilometrica uno,    0,    500,    1\r\n"
    "ripetizione segnali 9 codici,    0,    2000\r\n[curve]\r\n"
    "curvad4,  300,  200\r\ncurvas6,  400,  300\r\n[pendenze]\r\npendenza,   0,    2\r\n"
    "pendenza,  1200,   -4\r\n[montagne]\r\nmontagna,   500,  900,  11\r\n"
    "montagna,   1000,  1300,  2\r\n[cartelli]\r\n"
    "indicatori_vmax,  200,  100,  110,  120,  1,  ,  ,  ,  0\r\n[indicazioni]\r\n"
    "cartello_indicatore,  1800,   (PONTE)(FIUME)\r\n[fine]\r\n";
inline constexpr const char* kTreno =
    "[generale]\r\nnumero vetture,    4\r\n[aderenze]\r\naderenza,   0,    90\r\n"
    "[vel_limite]\r\nvelocita,       0,   100\r\nvelocita,    1500,   60\r\n[stazioni]\r\n"
    "stazione,    600,  2,  400,  0, 0, 0,  1,1,0,  4,1,1,    1,  13,41, 0, ALFA\r\n"
    "[rallentamenti]\r\nrallentamento,   2200,    50,  300, 0,  1,  50\r\n"
    "rallentamento,   1100,    130,  100, 1,  1,  0\r\n"
    "[segnali]\r\nsegnale,   1500,   2, 4, 0,  0, 0,    2,  1,0,0, 210\r\n"
    "abbattimento,  2600,  0\r\n[fine]\r\n";

using test::StringSink;

struct Files {
  std::string dat, sim, geo;
};

inline Files compile(const std::string& linea, const std::string& treno) {
  RouteTables t;
  t.nome_linea = "Valle";
  t.nome_treno = "R 1";
  MemorySourceTexts sources(linea, treno);
  compila_scenario(t, 1, sources);
  StringSink a, b, c;
  write_route(a, t);
  write_table(b, t);
  write_track(c, t);
  return {a.bytes, b.bytes, c.bytes};
}

inline const Files& original() {
  static const Files f = compile(kLinea, kTreno);
  return f;
}

// The three files with the input's damages.
inline Files damaged(std::string_view input) {
  Files f = original();
  std::string* parts[] = {&f.dat, &f.sim, &f.geo};
  const auto byte = [&](size_t i) { return static_cast<size_t>(static_cast<uint8_t>(input[i])); };
  size_t k = 0;
  if (input.size() >= 3) {
    const size_t which = byte(0) % 4;
    if (which < 3) parts[which]->resize(std::min(parts[which]->size(), byte(1) | byte(2) << 8));
    k = 3;
  }
  for (; k + 4 <= input.size(); k += 4) {
    size_t at = byte(k) | byte(k + 1) << 8 | byte(k + 2) << 16;
    for (std::string* p : parts) {
      if (at < p->size()) {
        (*p)[at] = input[k + 3];
        break;
      }
      at -= p->size();
    }
  }
  return f;
}

// The damaged files as recover reads them: nothing when the cells or the table are
// refused; without the geometry when only it is.
inline std::optional<ReadFiles> read_values(const Files& f) {
  ReadFiles out;
  try {
    out.percorso = read_cells(f.dat);
    out.tabella = read_table(f.sim);
  } catch (const DumpError&) {
    return std::nullopt;  // refused as damaged: the command says so and writes nothing
  }
  try {
    GeometryWithSteps read_value = read_geometry_with_steps(f.geo);
    out.tracciato = std::move(read_value.geometry);
    out.track_steps = std::move(read_value.steps);
  } catch (const DumpError&) {
    // Recovered without the geometry, as when its file is missing.
  }
  return out;
}

inline std::string unreproducible_lines(const RecoveredTexts& r) {
  std::string out;
  for (const Unreproducible& i : r.unreproducible) out += unreproducible_line(i, "") + "\n";
  return out;
}

}  // namespace recover_check_detail

// "" when the promise holds for this input, otherwise what broke it.
inline std::string check_recovery(std::string_view input) {
  using namespace recover_check_detail;
  const Files f = damaged(input);
  const std::optional<ReadFiles> l = read_values(f);
  if (!l) return "";
  const RecoveredTexts r = recover_scenario(*l, "Valle", "R 1", "fuzz");
  if (r.linea.empty() || r.treno.empty()) return "recovering gave no texts";
  if (l->track_steps) {
    // The steps found while the file was checked tell what a walk of the stream tells.
    ReadFiles walked = *l;
    walked.track_steps = nullptr;
    const RecoveredTexts w = recover_scenario(walked, "Valle", "R 1", "fuzz");
    if (w.linea != r.linea || w.treno != r.treno) {
      return "the steps found while reading give other texts than a walk of the stream";
    }
    if (unreproducible_lines(w) != unreproducible_lines(r)) {
      return "the steps found while reading give other reports than a walk of the stream";
    }
  }
  if (r.unreproducible.empty() && l->tracciato) {
    const Files again = compile(r.linea, r.treno);
    if (again.dat != f.dat) return "no report, but the texts compile to other route cells";
    if (again.sim != f.sim) return "no report, but the texts compile to another table";
    if (again.geo != f.geo) return "no report, but the texts compile to another geometry";
  }
  return "";
}

}  // namespace compila
