// The plan-view geometry of the line: one point per metre of route, each integrated from the
// two before it, so the track keeps its direction until a curve turns it. The compilation
// records only the runs of steps (a plan); the points are computed again from the plan
// wherever they are needed, by calcola_punti, always with the same arithmetic in the same
// order, so the writer, the picture and the tests all see the same doubles.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "compiler/route_tables.h"

namespace compila {

// Past this point index the line is too long for the simulator (status 103).
inline constexpr int32_t kMaxPuntoTracciato = 1000000;

// The turn per metre of a curve keyword: its first class digit, tested in the order 1 to 6,
// negative when the curve turns left ("s" in either case). Nothing when it has no class digit.
std::optional<double> curvatura(std::string_view campo);

// Creates the geometry with points 0 to `lunghezza_estesa`, all empty.
void nuovo_tracciato(RouteTables& t);

// The track starts at the origin heading along +y: points 0 and 1 are the integers (0, 0) and
// (0, 1). Throws CompileFailure when the geometry has not been created.
void semina_tracciato(RouteTables& t);

// A curve from `inizio` over `lunghezza` metres: straight steps while i <= inizio, then
// turning steps while i <= inizio + lunghezza, i advancing one point per step. A straight
// step repeats the step from point i - 2 to point i - 1 unchanged, a turning step rotates it
// by about k radians (clockwise when k is positive). Returns false as soon as i passes
// kMaxPuntoTracciato (status 103). Throws CompileFailure when a step would go past the last
// point, or i is below 2; the points before it are computed.
bool percorri_curva(RouteTables& t, int32_t& i, int32_t inizio, int32_t lunghezza, double k);

// Straight steps while i <= lunghezza_estesa - 2: the last two points stay empty.
void completa_tracciato(RouteTables& t, int32_t& i);

// Calls punto(x, y) for every computed point of the plan, from point 2 to fine() - 1, in
// order. Let (dx, dy) be point i - 1 minus point i - 2: a straight step gives point i - 1 +
// (dx, dy), a turning step point i - 1 + (dx + k·dy, dy - k·dx). The products are rounded
// before the sums (the build forbids fused multiply-add), so every build computes the same
// points. The last two points are carried from step to step, so the chain of additions never
// waits on memory.
template <typename Punto>
void calcola_punti(const PianoTracciato& piano, Punto&& punto) {
  double x2 = piano.partenza[0].x;
  double y2 = piano.partenza[0].y;
  double x1 = piano.partenza[1].x;
  double y1 = piano.partenza[1].y;
  for (const TrattoTracciato& r : piano.tratti) {
    if (r.curva) {
      const double k = r.k;
      for (int32_t j = r.inizio; j < r.fine; ++j) {
        const double dx = x1 - x2;
        const double dy = y1 - y2;
        const double kdy = k * dy;
        const double kdx = k * dx;
        const double x = x1 + (dx + kdy);
        const double y = y1 + (dy - kdx);
        punto(x, y);
        x2 = x1;
        y2 = y1;
        x1 = x;
        y1 = y;
      }
    } else {
      for (int32_t j = r.inizio; j < r.fine; ++j) {
        const double x = x1 + (x1 - x2);
        const double y = y1 + (y1 - y2);
        punto(x, y);
        x2 = x1;
        y2 = y1;
        x1 = x;
        y1 = y;
      }
    }
  }
}

// The computed points of a plan, a batch at a time: the same steps as calcola_punti, in a loop
// that calls nothing, so that the chain of additions stays in registers however much work the
// caller does between batches.
class PuntiDelPiano {
 public:
  explicit PuntiDelPiano(const PianoTracciato& piano);
  // Computes the next points, at most n, into x and y; returns how many (0 once all are out).
  size_t prossimi(double* x, double* y, size_t n);

 private:
  const PianoTracciato& piano_;
  size_t tratto_ = 0;
  int32_t j_ = 0;  // the next point of the current run
  double x1_, y1_, x2_, y2_;
};

// The geometry as a table of points 0 to `ultimo`, for readers that need points at random
// (the route picture, tests). Empty when the geometry was never created.
std::vector<PuntoTracciato> tabella_punti(const PianoTracciato& piano);

}  // namespace compila
