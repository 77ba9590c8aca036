#include "inspect/recover_general.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "base/messages.h"
#include "compiler/compile_state.h"
#include "compiler/entry_stores.h"
#include "compiler/route_tables.h"

namespace compila {

namespace {

constexpr int32_t kMaxLunghezza = 1000000;

using Reference = std::array<int32_t, 3>;

Reference di(const VoceTabella& v) {
  return {v.inizio, v.fine, v.posizione};
}

// The references as progressive_ordina leaves them when the texts give a, b and c to the
// entries 81, 82 and 83 ("tre", "due", "uno").
std::array<Reference, 3> sorted(const std::array<Reference, 3>& read_values) {
  CompileState t;
  for (int k = 0; k < 3; ++k) {
    VoceTabella& v = t.tabella[static_cast<size_t>(entry_role::progressiva_tre + k)];
    v.inizio = read_values[static_cast<size_t>(k)][0];
    v.fine = read_values[static_cast<size_t>(k)][1];
    v.posizione = read_values[static_cast<size_t>(k)][2];
  }
  progressive_ordina(t);
  return {di(t.tabella[entry_role::progressiva_tre]), di(t.tabella[entry_role::progressiva_due]),
          di(t.tabella[entry_role::progressiva_uno])};
}

void recover_progressives(const DecodedTable& tab, RecoveredLine& l, Report& r) {
  const std::array<Reference, 3> dati = {di(tab[entry_role::progressiva_tre]),
                                         di(tab[entry_role::progressiva_due]),
                                         di(tab[entry_role::progressiva_uno])};
  // A reference whose flag is 1 was read with 100 m less.
  std::array<Reference, 3> read_values = dati;
  for (Reference& ref : read_values) {
    if (ref[2] == 1) ref[1] -= 100;
  }
  // A reference that is all 0 needs no record: the entry is 0 when none is read. Of the
  // orders that give the entries, the one that puts the references given in "uno", then
  // "due", as an author would write one or two of them.
  std::array<int, 3> order = {0, 1, 2};
  std::optional<int> peso_migliore;
  do {
    const std::array<Reference, 3> trial = {read_values[static_cast<size_t>(order[0])],
                                            read_values[static_cast<size_t>(order[1])],
                                            read_values[static_cast<size_t>(order[2])]};
    if (sorted(trial) == dati) {
      int peso = 0;
      // Entry 81 is read from "tre", 82 from "due", 83 from "uno".
      const std::array<Reference, 3> written_ones = {trial[2], trial[1], trial[0]};
      for (int k = 0; k < 3; ++k) {
        if (written_ones[static_cast<size_t>(k)] != Reference{}) peso += k;
      }
      if (!peso_migliore || peso < *peso_migliore) {
        peso_migliore = peso;
        l.progressive = written_ones;
      }
    }
  } while (std::next_permutation(order.begin(), order.end()));
  if (peso_migliore) return;
  l.progressive = {read_values[2], read_values[1], read_values[0]};
  r.entry(entry_role::progressiva_tre,
          tr("the kilometre references in entries 81 to 83 are not in the order that sorting them "
             "by start gives"));
}

void recover_repetition(const VoceTabella& v, RecoveredLine& l, Report& r) {
  l.ripetizione_da = v.inizio;
  l.ripetizione_a = v.fine;
  l.codes = v.posizione == 9 ? 9 : 4;
  if (v.posizione != 4 && v.posizione != 9 && !(v.posizione == 0 && v.fine == 0)) {
    r.entry(entry_role::ripetizione,
            trf(v.posizione == 0 ? N_("the signal repetition's code count {1} is neither 4 nor 9 "
                                      "(0 needs a last metre of 0)")
                                 : N_("the signal repetition's code count {1} is neither 4 nor 9"),
                v.posizione));
  } else if (v.posizione != 0 && v.fine == 0) {
    r.entry(
        entry_role::ripetizione,
        trf("the signal repetition ends at 0 m but has code count {1} instead of 0", v.posizione));
  } else if (v.inizio % 50 != 0 || v.fine % 50 != 0) {
    r.entry(entry_role::ripetizione,
            trf("the signal repetition from {1} m to {2} m does not lie on multiples of 50 m",
                v.inizio, v.fine));
  }
}

}  // namespace

int32_t length_from_cells(int32_t length, int64_t numero_celle) {
  if (round_to((int64_t{length} + kRouteMargin) / 50.0) == numero_celle) return length;
  return static_cast<int32_t>(
      std::clamp<int64_t>(50 * numero_celle - kRouteMargin, 0, kMaxLunghezza));
}

void recover_general(const ReadFiles& f, RecoveredLine& l, RecoveredTrain& t, Report& r) {
  const DecodedTable& tab = f.tabella;
  const int64_t numero_celle = static_cast<int64_t>(f.percorso.size()) - 1;
  const int32_t read_value = tab[entry_role::treno].fine;
  l.length = length_from_cells(read_value, numero_celle);
  if (l.length != read_value) {
    r.entry(entry_role::treno,
            trf("the route length {1} m does not give the {2} route cells of the "
                "route-cell file; the line text takes {3} m from the cells",
                read_value, numero_celle + 1, l.length));
  }
  recover_progressives(tab, l, r);
  const VoceTabella& linea = tab[entry_role::linea];
  l.sfondi = {linea.inizio, linea.posizione, linea.fine};
  recover_repetition(tab[entry_role::ripetizione], l, r);

  t.frenata = tab[entry_role::treno].inizio;
  t.vetture = tab[entry_role::treno].posizione;
  const VoceTabella& rip = tab[entry_role::ripetizione];
  t.sabbia = rip.numero_a;
  t.orologio = {rip.numero_c, rip.numero_d, rip.numero_e};
}

std::vector<ProfileRecord> recover_profile(const std::vector<CellaPercorso>& cells, Profile p) {
  struct Forma {
    uint8_t CellaPercorso::*field;
    const char* nome;  // the report of a byte in the last two cells
    int32_t scala;
    int32_t base;
  };
  static constexpr std::array<Forma, 3> kForme = {{
      {&CellaPercorso::pendenza,
       N_("the gradient byte {1} lies in one of the last two cells, which no record fills"), 1,
       -100},
      {&CellaPercorso::velocita,
       N_("the speed limit byte {1} lies in one of the last two cells, which no record fills"), 5,
       0},
      {&CellaPercorso::aderenza,
       N_("the adhesion byte {1} lies in one of the last two cells, which no record fills"), 1, 0},
  }};
  const Forma& forma = kForme[static_cast<size_t>(p)];
  const auto value = [&](size_t c) { return (cells[c].*forma.field) * forma.scala + forma.base; };
  std::vector<ProfileRecord> out;
  if (cells.size() < 4) return out;
  // The fills write cells 0 to N - 3; a record at 50 (N - 2) m also writes cell N - 2.
  const size_t n = cells.size() - 1;
  out.push_back({0, value(0)});
  for (size_t c = 1; c <= n - 3; ++c) {
    if (cells[c].*forma.field != cells[c - 1].*forma.field) {
      out.push_back({cell_position(static_cast<int64_t>(c) + 1), value(c)});
    }
  }
  size_t up_to = n - 3;  // the last cell that is not 0
  for (size_t c = n - 2; c <= n; ++c) {
    if (cells[c].*forma.field != 0) up_to = c;
  }
  if (up_to >= n - 2) out.push_back({cell_position(static_cast<int64_t>(n) - 1), value(n - 2)});
  // Each record at 50 m after the fill has passed it writes one cell more where the fill
  // stands, so that the fill at the end reaches the last cells.
  for (size_t c = n - 1; c <= up_to; ++c) out.push_back({50, value(c)});
  return out;
}

}  // namespace compila
