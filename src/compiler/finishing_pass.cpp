#include "compiler/finishing_pass.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "base/errore.h"
#include "base/statuses.h"

namespace compila {

namespace {

constexpr int16_t kAbbattimentoValue = 180;
constexpr int32_t kCellLength = 50;
constexpr int16_t kSlowSpeed = 110;  // slowdowns below this get spacing points
constexpr int32_t kPointStep = 8;    // cells between two spacing points (400 m)
constexpr int32_t kSignalsBeforeWarning = 20;
constexpr int32_t kCellsAfterEnd = 12;

// One walk over the cells. Every look stays inside cells 0 to n: a cell outside them is
// neither free nor of any kind.
class Finishing {
 public:
  // The last cell is `numero_celle`, and never one the table does not hold.
  explicit Finishing(CompileState& t)
      : t_(t),
        n_(static_cast<int32_t>(
            std::min<int64_t>(t.numero_celle, static_cast<int64_t>(t.percorso.size()) - 1))) {}

  void run_program() {
    for (int32_t c = 1; c <= n_ - 2; ++c) {
      const uint8_t tipo = kind_of(c);
      if (tipo == cell_kind::slowdown_warning) {
        serve_signals_before_warning(c);
      } else if (tipo == cell_kind::slowdown_start) {
        points_before_start(c);
        if (cell(c).valore_1 < kSlowSpeed) {
          const int32_t fine = points_inside_slowdown(c);
          point_before_next_signal(fine);
        }
      }
    }
  }

 private:
  bool inside(int64_t c) const { return c >= 0 && c <= n_; }
  CellaPercorso& cell(int64_t c) { return t_.percorso[static_cast<size_t>(c)]; }
  uint8_t kind_of(int64_t c) { return inside(c) ? cell(c).tipo : cell_kind::free; }
  bool of_kind(int64_t c, uint8_t tipo) { return inside(c) && cell(c).tipo == tipo; }
  bool free(int64_t c) { return inside(c) && free_cell(t_, c); }

  void place(int64_t c) {
    cell(c).tipo = cell_kind::abbattimento;
    cell(c).valore_1 = kAbbattimentoValue;
  }

  // Places a point in the first free one of the cells; false when none is free.
  bool place_in_first_free(std::initializer_list<int64_t> cells) {
    for (int64_t c : cells) {
      if (free(c)) {
        place(c);
        return true;
      }
    }
    return false;
  }

  void report(int32_t code, int32_t c) {
    t_.current_source = StatusSource::finishing;
    t_.current_line = 0;
    record_status(t_, code);
    record_position(t_, c * kCellLength);
    t_.diagnostics.back().cell = c;
  }

  // The train must be slowed before every signal that stands shortly before a warning
  // board, so the signal gets a point just before it, or keeps one of at most 180.
  void serve_signals_before_warning(int32_t c) {
    for (int32_t a = 1; a <= kSignalsBeforeWarning && c - a >= 3; ++a) {
      const int32_t g = c - a;
      if (!of_kind(g, cell_kind::segnale)) continue;
      if (place_in_first_free({g - 1, g - 2})) continue;
      if (of_kind(g - 1, cell_kind::abbattimento)) {
        cell(g - 1).valore_1 = minimo(kAbbattimentoValue, cell(g - 1).valore_1);
      } else if (of_kind(g - 2, cell_kind::abbattimento)) {
        cell(g - 2).valore_1 = minimo(kAbbattimentoValue, cell(g - 2).valore_1);
      } else {
        report(status::signal_point_no_cell, g);
      }
    }
  }

  void points_before_start(int32_t c) {
    struct CellWindow {
      int32_t threshold;
      int32_t before;
    };
    static constexpr CellWindow kWindows[] = {{7, 5}, {13, 11}, {20, 18}};
    for (const CellWindow& f : kWindows) {
      if (c <= f.threshold) continue;
      if (!place_in_first_free({c - f.before, c - f.before - 1, c - f.before - 2})) {
        report(status::slowdown_start_point_no_cell, c);
      }
    }
  }

  // Walks from the start to the end cell, placing a point every 8 cells counted from the
  // point actually placed. A start with no end cell after it stops at cell n. Returns the
  // cell where the walk stopped.
  int32_t points_inside_slowdown(int32_t c) {
    int32_t i = c;
    int32_t conta_celle = 0;
    do {
      ++i;
      ++conta_celle;
      if (conta_celle == kPointStep) {
        if (free(i)) {
          place(i);
          conta_celle = 0;
        } else if (free(i - 1)) {
          place(i - 1);
          conta_celle = 1;
        } else if (free(i + 1)) {
          place(i + 1);
          conta_celle = -1;
        } else {
          report(status::slowdown_point_no_cell, i);
        }
      }
    } while (!of_kind(i, cell_kind::slowdown_end) && i < n_);
    return i;
  }

  void point_before_next_signal(int32_t e) {
    for (int32_t k = e; k <= e + kCellsAfterEnd; ++k) {
      if (!of_kind(k, cell_kind::segnale)) continue;
      if (!place_in_first_free({k - 1, k - 2})) report(status::slowdown_point_no_cell, e);
      return;
    }
  }

  CompileState& t_;
  const int32_t n_;  // cells 0 to n_ all exist
};

}  // namespace

void finish_route(CompileState& t) {
  if (!t.route_created) return;
  Finishing(t).run_program();
}

}  // namespace compila
