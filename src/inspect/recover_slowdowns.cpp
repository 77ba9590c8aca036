#include "inspect/recover_slowdowns.h"

#include <set>
#include <string>
#include <vector>

#include "base/messages.h"
#include "compiler/route_tables.h"

namespace compila {

namespace {

// The warning board lies 1200 m before the start; the four approach cells just before it.
constexpr int64_t kCelleAvviso = 24;
// A start beyond 1500 m has a warning board.
constexpr int64_t kPrimaConAvviso = 32;

bool uguali(const CellaPercorso& a, const CellaPercorso& b) {
  return a.valore_1 == b.valore_1 && a.valore_2 == b.valore_2 && a.valore_3 == b.valore_3;
}

}  // namespace

void recupera_rallentamenti(const FileLetti& f, TrenoRecuperato& t, Resoconto& r) {
  const std::vector<CellaPercorso>& p = f.percorso;
  const int64_t n = static_cast<int64_t>(p.size());
  std::set<int64_t> spiegate;
  const auto tipo = [&](int64_t c) { return c >= 0 && c < n ? p[static_cast<size_t>(c)].tipo : 0; };
  for (int64_t s = 0; s < n; ++s) {
    const CellaPercorso& inizio = p[static_cast<size_t>(s)];
    if (inizio.tipo != tipo_cella::inizio_rallentamento) continue;
    spiegate.insert(s);
    int64_t e = s;
    for (int64_t c = s + 1; c < n; ++c) {
      if (tipo(c) == tipo_cella::fine_rallentamento && !spiegate.count(c) &&
          uguali(p[static_cast<size_t>(c)], inizio)) {
        e = c;
        break;
      }
    }
    spiegate.insert(e);
    const int32_t v = inizio.valore_1;
    const int32_t d_v = inizio.valore_2;
    const int32_t f_tt = inizio.valore_3;
    if (inizio.valore_4 != 0) {
      r.cella(s, trf("the slowdown start's fourth value {1} is not 0", inizio.valore_4));
    }
    int32_t f_ta = 0;
    if (s >= kPrimaConAvviso) {
      const int64_t w = s - kCelleAvviso;
      const CellaPercorso& avviso = p[static_cast<size_t>(w)];
      if (avviso.tipo == tipo_cella::avviso_rallentamento && avviso.valore_1 == v &&
          avviso.valore_2 == d_v && avviso.valore_3 == 0) {
        spiegate.insert(w);
      } else {
        r.cella(w, trf("the slowdown starting in cell {1} has no warning board with its values in "
                       "this cell",
                       s));
      }
      bool approccio = true;
      for (int64_t i = 0; i < 4; ++i) {
        const int64_t a = w - 1 - i;
        const CellaPercorso& ac = p[static_cast<size_t>(a)];
        approccio = approccio && ac.tipo == tipo_cella::approccio_rallentamento &&
                    ac.valore_1 == i + 1 && ac.valore_2 == (d_v != 0 ? i + 1 : 0);
      }
      if (approccio) {
        f_ta = 1;
        for (int64_t i = 0; i < 4; ++i) spiegate.insert(w - 1 - i);
      }
    }
    t.rallentamenti.push_back(
        {posizione_cella(s), v, static_cast<int32_t>(50 * (e - s)), f_tt, f_ta, d_v});
  }
  static constexpr const char* kNomi[] = {
      N_("the slowdown end belongs to no slowdown that its values and place fit"),
      N_("the slowdown start belongs to no slowdown that its values and place fit"),
      N_("the warning board belongs to no slowdown that its values and place fit"),
      N_("the approach cell belongs to no slowdown that its values and place fit")};
  for (int64_t c = 0; c < n; ++c) {
    const uint8_t k = p[static_cast<size_t>(c)].tipo;
    if (k >= tipo_cella::fine_rallentamento && k <= tipo_cella::approccio_rallentamento &&
        !spiegate.count(c)) {
      r.cella(c, tr(kNomi[k - tipo_cella::fine_rallentamento]));
    }
  }
}

}  // namespace compila
