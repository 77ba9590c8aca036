#include "inspect/recover_signals.h"

#include <set>
#include <string>
#include <vector>

#include "base/messages.h"
#include "compiler/route_tables.h"

namespace compila {

namespace {

int32_t floor_div(int32_t a, int32_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

std::array<int32_t, 2> cifre(int32_t v) {
  const int32_t alto = floor_div(v, 10);
  return {alto, v - 10 * alto};
}

}  // namespace

std::array<int32_t, 2> lati(int32_t aspetto, bool sx_due) {
  if (sx_due) return {2, aspetto - 6};
  if (aspetto % 4 == 0) return {aspetto / 4, aspetto / 4};
  return {aspetto / 3, aspetto % 3};
}

std::optional<int32_t> aspetto_da_avviso(uint8_t mark, int b) {
  for (int32_t q = 0; q < 128; ++q) {
    if (((q * 10 + b) & 0xFF) == mark) return q;
  }
  return std::nullopt;
}

void recupera_segnali(const FileLetti& f, TrenoRecuperato& t, Resoconto& r) {
  std::set<int64_t> segnali;
  for (size_t i = 0; i < f.percorso.size(); ++i) {
    if (f.percorso[i].tipo == tipo_cella::segnale) segnali.insert(static_cast<int64_t>(i));
  }
  for (const int64_t c : segnali) {
    const CellaPercorso& cella = f.percorso[static_cast<size_t>(c)];
    // The aspect from the marks that no later signal covers.
    std::optional<int32_t> aspetto;
    for (int b = 1; b <= 4; ++b) {
      const int64_t m = c - 2 * b;
      if (m < 0) break;
      bool coperto = false;
      for (int b2 = b + 1; b2 <= 4 && !coperto; ++b2) coperto = segnali.count(c + 2 * (b2 - b)) > 0;
      if (coperto) continue;
      const uint8_t mark = f.percorso[static_cast<size_t>(m)].preavviso;
      const std::optional<int32_t> q = aspetto_da_avviso(mark, b);
      if (!q || (aspetto && *aspetto != *q)) {
        r.cella(m,
                trf(aspetto ? N_("the approach mark {1} fits no aspect of the signal in cell "
                                 "{2} that its other marks give")
                            : N_("the approach mark {1} fits no aspect of the signal in cell {2}"),
                    mark, c));
        continue;
      }
      aspetto = q;
    }
    const bool sx_due = cella.tempo != 0;
    const int32_t v4 = cella.valore_4;
    int32_t q = 0;
    if (aspetto) {
      // Marks fix the aspect modulo 128; rapp·10 + aspect must give the fourth value.
      q = *aspetto;
      int j = 0;
      while (j < 5 && (v4 - (q + 128 * j)) % 10 != 0) ++j;
      if (j == 5) {
        r.cella(c, trf("the signal's fourth value {1} and its approach marks fit no rapp, sx "
                       "and dx",
                       v4));
      } else {
        q += 128 * j;
      }
    } else {
      const int32_t basso = sx_due ? 6 : 0;
      q = basso + (((v4 - basso) % 10) + 10) % 10;
    }
    const std::array<int32_t, 2> sd = lati(q, sx_due);
    const int32_t rapp = floor_div(v4 - q, 10);
    // Cell 1's first two values are the stamps; a signal there had 0 in both.
    const std::array<int32_t, 2> p1 = cifre(c == 1 ? 0 : cella.valore_1);
    const std::array<int32_t, 2> p2 = cifre(c == 1 ? 0 : cella.valore_2);
    const std::array<int32_t, 2> p3 = cifre(cella.valore_3);
    // A time from 1 to 100 is stored as 101; 256 more keeps its low byte.
    const int32_t tempo = cella.tempo == 0    ? 0
                          : cella.tempo > 100 ? cella.tempo
                                              : cella.tempo + 256;
    t.segnali.push_back(
        {posizione_cella(c), sd[0], p1[0], p2[0], p3[0], rapp, sd[1], p1[1], p2[1], p3[1], tempo});
  }
}

}  // namespace compila
