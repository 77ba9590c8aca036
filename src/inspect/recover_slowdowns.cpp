/*
 * Rebuilds the slowdown records from the cells that each one leaves on the route. For each start
 * cell, in ascending order, it looks for the matching end ahead and for the warning board and
 * approach cells behind, noting in `spiegate` the cells it has accounted for. Station stops that
 * hide some of those cells decide how early the record must stand among the stations. The records
 * are then sorted by that place, and a last pass reports slowdown cells still missing from
 * `spiegate`, so it must run after every start is handled.
 */
#include "inspect/recover_slowdowns.h"

#include <algorithm>
#include <array>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/messages.h"
#include "compiler/route_tables.h"

namespace compila {

namespace {

// The warning board lies 1200 m before the start; the four approach cells just before it.
constexpr int64_t kWarningCells = 24;
// A start beyond 1500 m has a warning board.
constexpr int64_t kPrimaConAvviso = 32;

// The fourth value is left out: an end that differs only there still pairs, and the start's own is
// reported separately.
bool uguali(const CellaPercorso& a, const CellaPercorso& b) {
  return a.valore_1 == b.valore_1 && a.valore_2 == b.valore_2 && a.valore_3 == b.valore_3;
}

}  // namespace

// With a null `coperte` no stop is accepted in place of a board or approach cell, so a hidden
// board is reported as absent.
void recover_slowdowns(const ReadFiles& f, RecoveredTrain& t, Report& r,
                       std::set<int64_t>* coperte) {
  std::vector<std::pair<int32_t, std::array<int32_t, 6>>> found;  // stations before, record
  const std::vector<CellaPercorso>& p = f.percorso;
  const int64_t n = static_cast<int64_t>(p.size());
  std::set<int64_t> spiegate;
  // A cell outside the route reads as kind 0.
  const auto tipo = [&](int64_t c) { return c >= 0 && c < n ? p[static_cast<size_t>(c)].tipo : 0; };
  for (int64_t s = 0; s < n; ++s) {
    const CellaPercorso& inizio = p[static_cast<size_t>(s)];
    if (inizio.tipo != cell_kind::slowdown_start) continue;
    spiegate.insert(s);
    // Without a matching end e stays at s, which gives a length of 0.
    int64_t e = s;
    for (int64_t c = s + 1; c < n; ++c) {
      // An end already taken by an earlier start is skipped, so two slowdowns with equal values
      // cannot share one.
      if (tipo(c) == cell_kind::slowdown_end && !spiegate.count(c) &&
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
      r.cell(s, trf("the slowdown start's fourth value {1} is not 0", inizio.valore_4));
    }
    int32_t f_ta = 0;
    // A station stop that took one of its cells later, keeping what the slowdown left in the
    // second value (its first is the station's entry), and nothing in the others.
    std::vector<int64_t> sotto;
    // The maximum means that no stop hides a cell of this slowdown, so its place among the
    // stations is free.
    int32_t prima_di = std::numeric_limits<int32_t>::max();
    const auto under_stop = [&](int64_t c, int32_t valore_2) {
      const CellaPercorso& x = p[static_cast<size_t>(c)];
      return x.tipo == cell_kind::stop && x.valore_2 == valore_2 && x.valore_3 == 0 &&
             x.valore_4 == 0 && x.valore_1 >= 1;
    };
    // With several stops the lowest station entry wins, since the record has to come before all of
    // them.
    const auto nascosta = [&](int64_t c) {
      sotto.push_back(c);
      prima_di = std::min<int32_t>(prima_di, p[static_cast<size_t>(c)].valore_1);
    };
    // This bound also keeps the indices below valid: at s = 32 the board is cell 8 and the
    // farthest approach cell is 4.
    if (s >= kPrimaConAvviso) {
      const int64_t w = s - kWarningCells;
      const CellaPercorso& avviso = p[static_cast<size_t>(w)];
      if (avviso.tipo == cell_kind::slowdown_warning && avviso.valore_1 == v &&
          avviso.valore_2 == d_v && avviso.valore_3 == 0) {
        spiegate.insert(w);
      } else if (coperte && under_stop(w, d_v)) {
        nascosta(w);
      } else {
        r.cell(w, trf("the slowdown starting in cell {1} has no warning board with its values in "
                      "this cell",
                      s));
      }
      bool approccio = true;
      int scritte = 0;  // approach cells that still show
      // Held back until the four cells are accepted as a group; otherwise an unrelated stop could
      // move the record before its station.
      std::vector<int64_t> sotto_approccio;
      for (int64_t i = 0; i < 4; ++i) {
        const int64_t a = w - 1 - i;
        const CellaPercorso& ac = p[static_cast<size_t>(a)];
        // Going back from the board, the first values run 1 to 4, and the second values repeat
        // them unless d_v is 0, when they are 0. For a start in cell 141 the board is cell 117,
        // and cell 116 holds 1 while cell 113 holds 4.
        const int32_t v2 = d_v != 0 ? static_cast<int32_t>(i + 1) : 0;
        if (ac.tipo == cell_kind::slowdown_approach && ac.valore_1 == i + 1 && ac.valore_2 == v2) {
          ++scritte;
        } else if (coperte && under_stop(a, v2)) {
          sotto_approccio.push_back(a);
        } else {
          approccio = false;
        }
      }
      // One approach cell must be visible: with d_v at 0, a stop whose other values are 0 would
      // match too, so four stops alone prove nothing.
      if (approccio && scritte > 0) {
        f_ta = 1;
        for (int64_t i = 0; i < 4; ++i) spiegate.insert(w - 1 - i);
        for (const int64_t a : sotto_approccio) nascosta(a);
      }
    }
    if (coperte) coperte->insert(sotto.begin(), sotto.end());
    // The key is the number of stations written before the record: a stop of entry 3 gives 2. The
    // length counts 50 m a cell, so cells 141 to 147 give 300.
    found.push_back({prima_di == std::numeric_limits<int32_t>::max() ? prima_di : prima_di - 1,
                     {cell_position(s), v, static_cast<int32_t>(50 * (e - s)), f_tt, f_ta, d_v}});
  }
  // The slowdowns that must stand before a station first, each right before it.
  std::stable_sort(found.begin(), found.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  bool between_stations = false;
  for (const auto& [after, record] : found) {
    t.rallentamenti.push_back(record);
    t.slowdowns_after.push_back(after);
    between_stations = between_stations || after != std::numeric_limits<int32_t>::max();
  }
  // An empty list stands for no constraint at all; otherwise it runs parallel to rallentamenti.
  if (!between_stations) t.slowdowns_after.clear();
  static constexpr const char* kNomi[] = {
      N_("the slowdown end belongs to no slowdown that its values and place fit"),
      N_("the slowdown start belongs to no slowdown that its values and place fit"),
      N_("the warning board belongs to no slowdown that its values and place fit"),
      N_("the approach cell belongs to no slowdown that its values and place fit")};
  for (int64_t c = 0; c < n; ++c) {
    const uint8_t k = p[static_cast<size_t>(c)].tipo;
    // The range test and the message index both rely on the four kinds being consecutive, in the
    // order of kNomi.
    if (k >= cell_kind::slowdown_end && k <= cell_kind::slowdown_approach && !spiegate.count(c)) {
      r.cell(c, tr(kNomi[k - cell_kind::slowdown_end]));
    }
  }
}

}  // namespace compila
