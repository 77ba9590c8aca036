/*
 * Walks the points of the geometry once, in order, and splits them into runs of one and the same
 * step. point() in the header settles a step that plainly continues its run; other_point() takes
 * the rest, going from the two integer start points to the steps and then to the empty tail. Both
 * share the last two points and the current turn. fine() must follow the last point, or a run
 * still open is not entered.
 */
#include "inspect/recover_steps.h"

#include <string>

#include "compiler/geometry.h"

namespace compila {

// Side d of class c has index 2(c - 1) and side s the next, so curvas2 is at 3. curvature() must
// have a value for each of the twelve words.
const std::array<Svolta, 12>& svolte() {
  static const std::array<Svolta, 12> tutte = [] {
    std::array<Svolta, 12> out{};
    size_t i = 0;
    for (int c = 1; c <= 6; ++c) {
      for (char side : {'d', 's'}) {
        const std::string word = std::string("curva") + side + std::to_string(c);
        out[i++] = {side, c, *curvature(word)};
      }
    }
    return out;
  }();
  return tutte;
}

GeometrySteps::GeometrySteps() {
  svolte();
}

void GeometrySteps::chiudi(size_t fine) {
  entries_.push_back({Evento::corsa, corrente_, run_start_, fine});
}

void GeometrySteps::nuova_corsa(int svolta) {
  corrente_ = svolta;
  if (svolta < 0) return;
  const std::array<Svolta, 12>& turni = svolte();
  const auto c = static_cast<size_t>(svolta);
  k_corrente_ = turni[c].k;
  distacco_corrente_ = std::abs(k_corrente_);
  // Index 0 has no turn before it, so its distance stays |k|, that from the straight step.
  for (size_t a = 0; a < c; ++a) {
    distacco_corrente_ = std::min(distacco_corrente_, std::abs(turni[a].k - k_corrente_));
  }
}

void GeometrySteps::other_point(const TrackValue& x, const TrackValue& y) {
  const size_t i = read_++;
  switch (fase_) {
    case Fase::departure:
      if (x.tipo != ValueType::integer || y.tipo != ValueType::integer || x.integer != 0 ||
          y.integer != static_cast<int16_t>(i)) {
        partenza_errata_ = i;
        fase_ = Fase::finito;
        return;
      }
      avanza(static_cast<double>(x.integer), static_cast<double>(y.integer));
      if (i == 1) fase_ = Fase::steps;
      return;
    case Fase::steps:
      break;
    case Fase::tail:
      if (x.tipo != ValueType::empty || y.tipo != ValueType::empty) {
        full_after_end_ = i;
        fase_ = Fase::finito;
      }
      return;
    case Fase::finito:
      return;
  }
  if (x.tipo == ValueType::empty && y.tipo == ValueType::empty) {
    chiudi(i - 1);
    pieni_ = i;
    fase_ = Fase::tail;
    return;
  }
  int questo = -1;
  bool found_it = false;
  if (x.tipo == ValueType::real && y.tipo == ValueType::real) {
    const double dx = x1_ - x2_;
    const double dy = y1_ - y2_;
    if (stessi_bit(x.real, x1_ + dx) && stessi_bit(y.real, y1_ + dy)) {
      found_it = true;
    } else {
      // The first turn that makes the same bits wins, so the order of the table decides between
      // equals.
      const std::array<Svolta, 12>& turni = svolte();
      for (size_t c = 0; c < turni.size() && !found_it; ++c) {
        // The same operations, in the same order, as the compiler's turning step.
        const double kdy = turni[c].k * dy;
        const double kdx = turni[c].k * dx;
        if (stessi_bit(x.real, x1_ + (dx + kdy)) && stessi_bit(y.real, y1_ + (dy - kdx))) {
          questo = static_cast<int>(c);
          found_it = true;
        }
      }
    }
  }
  if (found_it) {
    guasto_ = false;
  } else {
    // Only the first of several faults in a row is entered; a step that fits clears the mark.
    if (!guasto_) {
      entries_.push_back({x.tipo == ValueType::real && y.tipo == ValueType::real
                              ? Evento::without_step
                              : Evento::not_real,
                          -1, i, i});
    }
    guasto_ = true;
    completi_ = false;
  }
  // A fault counts as -1: it ends a turning run but lies inside a straight one. chiudi() needs the
  // old turn and start, so it comes first.
  if (questo != corrente_) {
    chiudi(i - 1);
    nuova_corsa(questo);
    run_start_ = i;
  }
  const auto number = [](const TrackValue& v) {
    return v.tipo == ValueType::integer ? static_cast<double>(v.integer) : v.real;
  };
  // A faulty point also becomes the last point, so the next step is measured from it.
  avanza(number(x), number(y));
}

void GeometrySteps::fine() {
  if (fase_ == Fase::steps) {
    chiudi(read_ - 1);
    pieni_ = read_;
  }
  fase_ = Fase::finito;
}

}  // namespace compila
