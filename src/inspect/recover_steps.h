// The steps of the geometry, found point by point as the file is read: the runs of equal
// steps and the points that no step makes, kept until the route's length is known and the
// curves can be told (recover_curves.h). Every point after the first two is one step from
// the two before it: straight, or turned by the fixed amount of one of the six curve classes
// to the left or the right.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "scenario/binary_format.h"

namespace compila {

// The twelve turns, in the order they are tried: the gentler class first, right before left.
struct Svolta {
  char side;
  int kind_class;
  double k;
};
const std::array<Svolta, 12>& svolte();

class GeometrySteps {
 public:
  // What the walk meets, in the order it meets it.
  enum class Evento : uint8_t {
    not_real,      // point `a` is not a pair of doubles
    without_step,  // no step makes point `a`
    corsa,         // the run of steps `svolta` from point `a` to point `b` ends
  };
  struct StepEntry {
    Evento evento;
    int svolta;  // -1 straight, otherwise the index in svolte()
    size_t a;
    size_t b;
  };

  GeometrySteps();

  // Point number `letti()` of the file.
  void point(const TrackValue& x, const TrackValue& y) {
    // A step like the one before, inside its run, changes nothing but the last two points.
    if (fase_ == Fase::steps && x.tipo == ValueType::real && y.tipo == ValueType::real) [[likely]] {
      const double dx = x1_ - x2_;
      const double dy = y1_ - y2_;
      if (corrente_ < 0) {
        if (stessi_bit(x.real, x1_ + dx) && stessi_bit(y.real, y1_ + dy)) [[likely]] {
          guasto_ = false;
          avanza(x.real, y.real);
          ++read_;
          return;
        }
      } else if (svolta_unica(x.real, y.real, dx, dy)) {
        guasto_ = false;
        avanza(x.real, y.real);
        ++read_;
        return;
      }
    }
    other_point(x, y);
  }
  // After the last point.
  void fine();

  size_t read_values() const { return read_; }
  // The first of the first two points that is not the integer point (0, 0) or (0, 1); 2 when
  // both are.
  size_t partenza_errata() const { return partenza_errata_; }
  const std::vector<StepEntry>& entries() const { return entries_; }
  // The first empty point after the first two, or every point when none is.
  size_t pieni() const { return pieni_; }
  bool completi() const { return completi_; }
  // The run at the end of the steps, and whether it is of steps that no class makes.
  int ultima_svolta() const { return corrente_; }
  bool fault() const { return guasto_; }
  // The first point after `pieni()` that is not empty; 0 when none is.
  size_t full_after_end() const { return full_after_end_; }

 private:
  enum class Fase : uint8_t { departure, steps, tail, finito };

  static bool stessi_bit(double a, double b) {
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
  }
  void avanza(double x, double y) {
    x2_ = x1_;
    y2_ = y1_;
    x1_ = x;
    y1_ = y;
  }
  // Whether the turn of the current run makes (x, y), and no straight step nor turn tried
  // before it could make the same bits. Each value is computed within 2^-50 of M =
  // max(|x1|, |y1|, |dx|, |dy|) of its exact value, so two steps give other bits where their
  // exact values are further apart than 2^-48 M; those of turns k and k' are |k - k'| times
  // |dy| apart in x and times |dx| in y (a straight step is the turn k = 0).
  bool svolta_unica(double x, double y, double dx, double dy) const {
    const double k = k_corrente_;
    if (!stessi_bit(x, x1_ + (dx + k * dy)) || !stessi_bit(y, y1_ + (dy - k * dx))) return false;
    const double m = std::max(std::abs(dx), std::abs(dy));
    const double grande = std::max({std::abs(x1_), std::abs(y1_), m});
    return m > 0x1p-900 && distacco_corrente_ * m > 0x1p-48 * grande;
  }
  void other_point(const TrackValue& x, const TrackValue& y);
  void nuova_corsa(int svolta);
  void chiudi(size_t fine);

  Fase fase_ = Fase::departure;
  size_t read_ = 0;
  size_t partenza_errata_ = 2;
  double x1_ = 0.0;  // the point before the one being read
  double y1_ = 0.0;
  double x2_ = 0.0;  // the one before that
  double y2_ = 0.0;
  int corrente_ = -1;  // the turn of the run being walked, -1 when straight
  double k_corrente_ = 0.0;
  double distacco_corrente_ = 0.0;  // the least |k - k'| to the turns tried before it, and 0
  size_t run_start_ = 0;
  bool guasto_ = false;  // inside a run of steps that no class makes
  bool completi_ = true;
  size_t pieni_ = 0;
  size_t full_after_end_ = 0;
  std::vector<StepEntry> entries_;
};

}  // namespace compila
