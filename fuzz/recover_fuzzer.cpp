// Recovers texts from damaged binary files. A small scenario is compiled once; each input
// is a list of damages to its three files: the first byte picks a file to cut short (and the
// next two bytes where), then every four bytes overwrite one byte (three bytes of offset into
// the three files laid end to end, one byte of value). Whatever the damage, recovering must
// end with texts and reports, never a crash, a hang or a sanitizer report; and when nothing
// is reported, the texts must compile back to the damaged files.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "compiler/memory_source_texts.h"
#include "inspect/dump.h"
#include "inspect/recover.h"
#include "output/binary_writers.h"
#include "output/memorizza_percorso.h"

namespace {

const char* const kLinea =
    "[generale]\r\nlunghezza percorso,    3000\r\n"
    "progressiva chilometrica uno,    0,    500,    1\r\n"
    "ripetizione segnali 9 codici,    0,    2000\r\n[curve]\r\n"
    "curvad4,  300,  200\r\ncurvas6,  400,  300\r\n[pendenze]\r\npendenza,   0,    2\r\n"
    "pendenza,  1200,   -4\r\n[montagne]\r\nmontagna,   500,  900,  11\r\n"
    "montagna,   1000,  1300,  2\r\n[cartelli]\r\n"
    "indicatori_vmax,  200,  100,  110,  120,  1,  ,  ,  ,  0\r\n[indicazioni]\r\n"
    "cartello_indicatore,  1800,   (PONTE)(FIUME)\r\n[fine]\r\n";
const char* const kTreno =
    "[generale]\r\nnumero vetture,    4\r\n[aderenze]\r\naderenza,   0,    90\r\n"
    "[vel_limite]\r\nvelocita,       0,   100\r\nvelocita,    1500,   60\r\n[stazioni]\r\n"
    "stazione,    600,  2,  400,  0, 0, 0,  1,1,0,  4,1,1,    1,  13,41, 0, ALFA\r\n"
    "[rallentamenti]\r\nrallentamento,   2000,    50,  300, 0,  1,  50\r\n"
    "[segnali]\r\nsegnale,   1500,   2, 4, 0,  0, 0,    2,  1,0,0, 210\r\n"
    "abbattimento,  2600,  0\r\n[fine]\r\n";

class StringSink : public compila::ByteSink {
 public:
  void write(std::string_view bytes) override { s.append(bytes); }
  std::string s;
};

struct Files {
  std::string dat, sim, geo;
};

Files compile(const std::string& linea, const std::string& treno) {
  compila::RouteTables t;
  t.nome_linea = "Valle";
  t.nome_treno = "R 1";
  compila::MemorySourceTexts sources(linea, treno);
  compila::compila_scenario(t, 1, sources);
  Files f;
  StringSink a, b, c;
  compila::scrivi_percorso(a, t);
  compila::scrivi_tabella(b, t);
  compila::scrivi_tracciato(c, t);
  f.dat = a.s;
  f.sim = b.s;
  f.geo = c.s;
  return f;
}

const Files& original() {
  static const Files f = compile(kLinea, kTreno);
  return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Files f = original();
  std::string* parts[] = {&f.dat, &f.sim, &f.geo};
  size_t k = 0;
  if (size >= 3) {
    const uint8_t which = data[0] % 4;
    if (which < 3)
      parts[which]->resize(std::min(parts[which]->size(), size_t{data[1]} | size_t{data[2]} << 8));
    k = 3;
  }
  for (; k + 4 <= size; k += 4) {
    size_t at = size_t{data[k]} | size_t{data[k + 1]} << 8 | size_t{data[k + 2]} << 16;
    for (std::string* p : parts) {
      if (at < p->size()) {
        (*p)[at] = static_cast<char>(data[k + 3]);
        break;
      }
      at -= p->size();
    }
  }
  compila::FileLetti letti;
  try {
    letti.percorso = compila::leggi_percorso(f.dat);
    letti.tabella = compila::leggi_tabella(f.sim);
  } catch (const compila::DumpError&) {
    return 0;  // refused as damaged: the command says so and writes nothing
  }
  try {
    letti.tracciato = compila::leggi_tracciato(f.geo);
  } catch (const compila::DumpError&) {
  }
  const compila::TestiRecuperati r = compila::recupera_scenario(letti, "Valle", "R 1", "fuzz");
  if (r.irriproducibili.empty() && letti.tracciato) {
    const Files again = compile(r.linea, r.treno);
    if (again.dat != f.dat || again.sim != f.sim || again.geo != f.geo) {
      std::fprintf(stderr, "recover_fuzzer: no report, but the texts compile to other files\n");
      std::abort();
    }
  }
  return 0;
}
