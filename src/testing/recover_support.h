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

struct TreFile {
  std::string dat;
  std::string sim;
  std::string geometria;
  int32_t codice_errore = 0;
};

inline TreFile compila_testi(const std::string& linea, const std::string& treno,
                             const std::string& nl = "Valle", const std::string& nt = "R 1") {
  RouteTables t;
  t.nome_linea = nl;
  t.nome_treno = nt;
  MemorySourceTexts sorgenti(linea, treno);
  compila_scenario(t, 1, sorgenti);
  TreFile f;
  f.codice_errore = t.codice_errore;
  StringSink a, b, c;
  scrivi_percorso(a, t);
  scrivi_tabella(b, t);
  scrivi_tracciato(c, t);
  f.dat = a.bytes;
  f.sim = b.bytes;
  f.geometria = c.bytes;
  return f;
}

// A geometry's decoded values written back as its file's bytes, for the tests that damage
// the values.
inline std::string byte_geometria(const TracciatoLetto& g) {
  std::string out;
  char valore[kMaxByteValore];
  for (const std::vector<ValoreTracciato>* meta : {&g.x, &g.y}) {
    for (const ValoreTracciato& v : *meta) {
      const double numero = v.tipo == TipoValore::intero ? v.intero : v.reale;
      out.append(valore, codifica_valore(valore, v.tipo, numero));
    }
  }
  return out;
}

inline TracciatoLetto valori_geometria(const StreamedGeometry& s) {
  TracciatoLetto g;
  s.points().rewind();
  ValoreTracciato x;
  ValoreTracciato y;
  while (s.points().next(x, y)) {
    g.x.push_back(x);
    g.y.push_back(y);
  }
  return g;
}

// The geometry of `f` with its values changed by `cambia`.
template <typename Cambia>
void cambia_geometria(FileLetti& f, Cambia cambia) {
  TracciatoLetto g = valori_geometria(*f.tracciato);
  cambia(g);
  GeometriaConPassi letta = leggi_geometria_con_passi(byte_geometria(g));
  f.tracciato = std::move(letta.geometria);
  f.passi_tracciato = std::move(letta.passi);
}

inline FileLetti letti(const TreFile& f, bool con_geometria = true) {
  FileLetti out;
  out.percorso = leggi_percorso(f.dat);
  out.tabella = leggi_tabella(f.sim);
  if (con_geometria) {
    // As the command reads it: the steps are found as the file is checked.
    GeometriaConPassi letta = leggi_geometria_con_passi(f.geometria);
    out.tracciato = std::move(letta.geometria);
    out.passi_tracciato = std::move(letta.passi);
  }
  return out;
}

// The reports, one line each, as the command prints them.
inline std::string righe(const std::vector<Irriproducibile>& elenco) {
  static const char* const kFile[] = {"dat", "sim", "geo"};
  std::string out;
  for (const Irriproducibile& i : elenco) {
    out += riga_irriproducibile(i, kFile[static_cast<int>(i.file)]) + "\n";
  }
  return out;
}
inline std::string righe(const TestiRecuperati& r) {
  return righe(r.irriproducibili);
}

// The texts recovered from `f`, the files read from `file`: nothing is reported, and they
// compile back to the same route cells and table.
inline void torna_uguale(const FileLetti& f, const TreFile& file) {
  const TestiRecuperati tutto = recupera_scenario(f, "Valle", "R 1", "prova");
  EXPECT_EQ(righe(tutto), "");
  const TreFile dopo = compila_testi(tutto.linea, tutto.treno);
  EXPECT_TRUE(dopo.dat == file.dat && dopo.sim == file.sim);
}

// The lines of `testo` under the header `sezione`, up to the next header, without their ends.
inline std::vector<std::string> righe_sezione(const std::string& testo,
                                              const std::string& sezione) {
  std::vector<std::string> out;
  bool dentro = false;
  for (size_t a = 0; a < testo.size();) {
    size_t b = testo.find("\r\n", a);
    if (b == std::string::npos) b = testo.size();
    const std::string riga = testo.substr(a, b - a);
    a = b + 2;
    if (!riga.empty() && riga.front() == '[') {
      if (dentro) break;
      dentro = riga == sezione;
    } else if (dentro) {
      out.push_back(riga);
    }
  }
  return out;
}

}  // namespace compila::test
