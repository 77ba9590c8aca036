#include "inspect/recover_signs.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <utility>

#include "base/messages.h"
#include "compiler/route_tables.h"
#include "inspect/recover_stations.h"

namespace compila {

namespace {

int32_t floor_div(int32_t a, int32_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// The kinds that a record, a store or the finishing pass writes.
constexpr std::array<bool, 15> kScritti = {true,  true,  true, true, true, true, true, false,
                                           false, false, true, true, true, true, true};

}  // namespace

std::pair<int32_t, int32_t> due_campi(int32_t valore) {
  const int32_t s = floor_div(valore, 20);
  return {s, (valore - 20 * s) * 5};
}

int64_t prima_didascalia(const std::vector<CellaPercorso>& celle) {
  int64_t prima = entry_role::first_didascalia + 1;
  for (const CellaPercorso& c : celle) {
    if (c.tipo == cell_kind::cartello && c.valore_1 >= 1 &&
        c.valore_1 <= entry_role::first_didascalia) {
      prima = std::min<int64_t>(prima, c.valore_1);
    }
  }
  return prima;
}

void recupera_cartelli(const FileLetti& f, int32_t stazioni, const std::vector<int64_t>& fermate,
                       LineaRecuperata& l, Resoconto& r) {
  std::map<int64_t, int64_t> didascalie;  // entry -> cell
  for (size_t i = 0; i < f.percorso.size(); ++i) {
    const CellaPercorso& c = f.percorso[i];
    const int64_t cella = static_cast<int64_t>(i);
    if (c.tipo >= kScritti.size() || !kScritti[c.tipo]) {
      r.cella(cella, trf("cell kind {1} is written by no record", c.tipo));
    } else if (c.tipo == cell_kind::indicatore_v_max) {
      // Cell 1's first two values are the stamps; a board there had 0 in both.
      const bool prima = cella == 1;
      const auto [vas, vad] = due_campi(prima ? 0 : c.valore_1);
      const auto [vbs, vbd] = due_campi(prima ? 0 : c.valore_2);
      const auto [vcs, vcd] = due_campi(c.valore_3);
      const int32_t strisces = floor_div(c.valore_4, 10);
      l.indicatori.push_back(
          {cell_position(cella),
           {vas, vbs, vcs, strisces, vad, vbd, vcd, c.valore_4 - 10 * strisces}});
    } else if (c.tipo == cell_kind::cartello) {
      const int64_t e = c.valore_1;
      if (e <= stazioni || e > entry_role::first_didascalia) {
        r.cella(cella, trf("the sign names entry {1}, which is no caption entry", e));
      } else if (!didascalie.emplace(e, cella).second) {
        r.cella(cella, trf("the sign names entry {1}, which the sign in cell {2} names already", e,
                           didascalie[e]));
      }
    }
  }
  // Captions take the entries from 80 down, in the order of the text; a named entry above
  // the stations is one too, even when no sign names it any more.
  int64_t fino = didascalie.empty() ? entry_role::first_didascalia + 1 : didascalie.begin()->first;
  for (int64_t e = stazioni + 1; e < fino; ++e) {
    if (!f.tabella[static_cast<size_t>(e)].nome.empty()) {
      fino = e;
      break;
    }
  }
  size_t libera = 0;
  for (int64_t e = entry_role::first_didascalia; e >= fino; --e) {
    const std::string& testo = f.tabella[static_cast<size_t>(e)].nome;
    const std::string perche = testo_non_scrivibile(testo);
    if (!perche.empty()) {
      r.voce(e, trf("the caption \"{1}\" {2}, so no text field gives it", testo, tr(perche)));
    }
    const auto trovata = didascalie.find(e);
    int64_t cella = 0;
    if (trovata != didascalie.end()) {
      cella = trovata->second;
    } else if (libera < fermate.size()) {
      cella = fermate[libera++];
    } else {
      r.voce(e, trf("recover found no sign for caption entry {1}: no sign names it, and every "
                    "station stop left covers another or a board",
                    e));
      continue;
    }
    l.didascalie.push_back({cell_position(cella), testo});
  }
  const int64_t numero = entry_role::first_didascalia - fino + 1;
  if (numero > 0 && stazioni + numero > 78) {
    r.voce(stazioni, trf("{1} stations and {2} captions take more than the 78 entries that compile",
                         stazioni, numero));
  }
}

}  // namespace compila
