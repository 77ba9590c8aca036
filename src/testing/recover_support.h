// Compiling texts into the bytes of the three binary files and reading them back, all in
// memory, for the round-trip tests of recover.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/compilation.h"
#include "compiler/memory_source_texts.h"
#include "compiler/route_tables.h"
#include "inspect/dump.h"
#include "inspect/recover.h"
#include "inspect/recover_curves.h"
#include "output/binary_writers.h"
#include "testing/byte_strings.h"

namespace compila::test {

struct ThreeFiles {
  std::string dat;
  std::string sim;
  std::string geometry;
  int32_t codice_errore = 0;
};

inline ThreeFiles compile_text_pair(const std::string& linea, const std::string& treno,
                                    const std::string& nl = "Valle",
                                    const std::string& nt = "R 1") {
  RouteTables t;
  t.nome_linea = nl;
  t.nome_treno = nt;
  MemorySourceTexts sources(linea, treno);
  compila_scenario(t, 1, sources);
  ThreeFiles f;
  f.codice_errore = t.codice_errore;
  StringSink a, b, c;
  write_route(a, t);
  write_table(b, t);
  write_track(c, t);
  f.dat = a.bytes;
  f.sim = b.bytes;
  f.geometry = c.bytes;
  return f;
}

// A geometry's decoded values written back as its file's bytes, for the tests that damage
// the values.
inline std::string geometry_bytes(const DecodedTrack& g) {
  std::string out;
  char value[kMaxValueBytes];
  for (const std::vector<TrackValue>* meta : {&g.x, &g.y}) {
    for (const TrackValue& v : *meta) {
      const double number = v.tipo == ValueType::integer ? v.integer : v.real;
      out.append(value, encode_track_value(value, v.tipo, number));
    }
  }
  return out;
}

inline DecodedTrack geometry_values(const StreamedGeometry& s) {
  DecodedTrack g;
  s.points().rewind();
  TrackValue x;
  TrackValue y;
  while (s.points().next(x, y)) {
    g.x.push_back(x);
    g.y.push_back(y);
  }
  return g;
}

// The geometry of `f` with its values changed by `cambia`.
template <typename Change>
void change_geometry(ReadFiles& f, Change change) {
  DecodedTrack g = geometry_values(*f.tracciato);
  change(g);
  GeometryWithSteps read_value = read_geometry_with_steps(geometry_bytes(g));
  f.tracciato = std::move(read_value.geometry);
  f.track_steps = std::move(read_value.steps);
}

inline ReadFiles read_values(const ThreeFiles& f, bool with_geometry = true) {
  ReadFiles out;
  out.percorso = read_cells(f.dat);
  out.tabella = read_table(f.sim);
  if (with_geometry) {
    // As the command reads it: the steps are found as the file is checked.
    GeometryWithSteps read_value = read_geometry_with_steps(f.geometry);
    out.tracciato = std::move(read_value.geometry);
    out.track_steps = std::move(read_value.steps);
  }
  return out;
}

// The reports, one line each, as the command prints them.
inline std::string lines(const std::vector<Unreproducible>& items) {
  static const char* const kFile[] = {"dat", "sim", "geo"};
  std::string out;
  for (const Unreproducible& i : items) {
    out += unreproducible_line(i, kFile[static_cast<int>(i.file)]) + "\n";
  }
  return out;
}
inline std::string lines(const RecoveredTexts& r) {
  return lines(r.unreproducible);
}

// The texts recovered from `f`, the files read from `file`: nothing is reported, and they
// compile back to the same route cells and table.
inline void comes_back_equal(const ReadFiles& f, const ThreeFiles& file) {
  const RecoveredTexts everything = recover_scenario(f, "Valle", "R 1", "prova");
  EXPECT_EQ(lines(everything), "");
  const ThreeFiles after = compile_text_pair(everything.linea, everything.treno);
  EXPECT_TRUE(after.dat == file.dat && after.sim == file.sim);
}

// The lines of `testo` under the header `sezione`, up to the next header, without their ends.
inline std::vector<std::string> section_lines(const std::string& text, const std::string& section) {
  std::vector<std::string> out;
  bool inside = false;
  for (size_t a = 0; a < text.size();) {
    size_t b = text.find("\r\n", a);
    if (b == std::string::npos) b = text.size();
    const std::string riga = text.substr(a, b - a);
    a = b + 2;
    if (!riga.empty() && riga.front() == '[') {
      if (inside) break;
      inside = riga == section;
    } else if (inside) {
      out.push_back(riga);
    }
  }
  return out;
}

}  // namespace compila::test
