#include "inspect/recover_points.h"

#include "base/messages.h"

#include <algorithm>
#include <set>
#include <string>

#include "compiler/compile_state.h"
#include "compiler/finishing_pass.h"
#include "compiler/route_tables.h"

namespace compila {

namespace {

constexpr int16_t kStepValue = 180;  // the value of every point the pass places
// The cells before a placed point that the pass may have tried first: the widest step
// (the third window before a slowdown start) tries three cells, the look-back for signals
// two, and the spacing points one on either side.
constexpr int64_t kIndietro = 24;
// Tries of the search; each runs the pass once over the whole route.
constexpr int kMaxAttempts = 400;
constexpr int kAvanzamentoOgni = 50;

bool point(uint8_t tipo) {
  return tipo == cell_kind::abbattimento || tipo == cell_kind::abbattimento_without_value;
}

// The cells where the pass, run on `prima`, does not give the file's kind and first value.
struct Attempt {
  std::vector<CellaPercorso> after;
  std::vector<int64_t> diverse;
};

Attempt trial(const std::vector<CellaPercorso>& file, const std::vector<CellaPercorso>& before) {
  CompileState t;
  t.percorso = before;
  t.numero_celle = static_cast<int32_t>(before.size()) - 1;
  t.route_created = true;
  finish_route(t);
  Attempt p;
  for (size_t c = 0; c < file.size(); ++c) {
    const CellaPercorso& a = file[c];
    const CellaPercorso& b = t.percorso[c];
    // A point the pass did not place stays a record: only the pass's surplus differs here.
    if (b.tipo == cell_kind::abbattimento && before[c].tipo != cell_kind::abbattimento &&
        (a.tipo != b.tipo || a.valore_1 != b.valore_1)) {
      p.diverse.push_back(static_cast<int64_t>(c));
    } else if (b.tipo == cell_kind::abbattimento && a.tipo == b.tipo && a.valore_1 != b.valore_1) {
      p.diverse.push_back(static_cast<int64_t>(c));
    }
  }
  p.after = std::move(t.percorso);
  return p;
}

}  // namespace

std::vector<ProfileRecord> recover_abbattimenti(const std::vector<CellaPercorso>& cells, Report& r,
                                                const std::function<void(int)>& avanzamento) {
  const int64_t n = static_cast<int64_t>(cells.size());
  // The cells before the pass: the points it may have placed cleared, the others kept.
  std::vector<CellaPercorso> before = cells;
  std::set<int64_t> incerti;  // points of kind 12 and value 180: the pass's or a record's
  for (int64_t c = 0; c < n; ++c) {
    CellaPercorso& x = before[static_cast<size_t>(c)];
    if (x.tipo == cell_kind::abbattimento && x.valore_1 == kStepValue) {
      incerti.insert(c);
      x.tipo = cell_kind::free;
      x.valore_1 = 0;
    }
  }
  Attempt p = trial(cells, before);
  // The search: a point placed where the file has none means that one of the cells tried
  // before it was taken in the file; the points taken back in those cells become records,
  // the nearest first, as long as that leaves fewer cells that differ.
  int attempts = 1;
  std::set<int64_t> lasciate;  // cells that no record among the cells before them mends
  while (attempts < kMaxAttempts) {
    const auto to_try = std::find_if(p.diverse.begin(), p.diverse.end(),
                                     [&](int64_t c) { return !lasciate.count(c); });
    if (to_try == p.diverse.end()) break;
    const int64_t x = *to_try;
    bool meglio = false;
    for (int64_t c = x - 1; c >= std::max<int64_t>(0, x - kIndietro) && !meglio; --c) {
      if (!incerti.count(c) || before[static_cast<size_t>(c)].tipo != cell_kind::free) {
        continue;
      }
      std::vector<CellaPercorso> other = before;
      other[static_cast<size_t>(c)] = cells[static_cast<size_t>(c)];
      Attempt q = trial(cells, other);
      ++attempts;
      if (avanzamento && attempts % kAvanzamentoOgni == 0) avanzamento(attempts);
      if (q.diverse.size() < p.diverse.size() ||
          (q.diverse.size() == p.diverse.size() && !q.diverse.empty() && q.diverse.front() > x)) {
        before = std::move(other);
        p = std::move(q);
        meglio = true;
      }
    }
    if (!meglio) lasciate.insert(x);
  }
  for (const int64_t x : p.diverse) {
    r.cell(x, tr("recover found no abbattimento records with which the finishing pass leaves "
                 "this cell as the file has it: the pass places a point here"));
  }
  std::vector<ProfileRecord> out;
  for (int64_t c = 0; c < n; ++c) {
    const CellaPercorso& voluta = cells[static_cast<size_t>(c)];
    if (!point(voluta.tipo)) continue;
    const CellaPercorso& data = p.after[static_cast<size_t>(c)];
    if (before[static_cast<size_t>(c)].tipo == cell_kind::free && data.tipo == voluta.tipo &&
        data.valore_1 == voluta.valore_1) {
      continue;  // the pass places it
    }
    if (c == 1 && voluta.tipo == cell_kind::abbattimento) continue;  // reported apart
    if (c + 2 > n - 1) {
      r.cell(c, tr("recover found no record for this abbattimento point: a record's position "
                   "+ 100 m would lie beyond the route cells, and the finishing pass does not "
                   "place it"));
      continue;
    }
    // A value of 0 or less gives kind 13; 65536 more keeps the low 16 bits above 0.
    const int32_t value = voluta.tipo == cell_kind::abbattimento_without_value ? 0
                          : voluta.valore_1 > 0                                ? voluta.valore_1
                                                : voluta.valore_1 + 65536;
    out.push_back({static_cast<int32_t>(50 * c), value});
  }
  return out;
}

}  // namespace compila
