// The plan-view geometry of the line: one point per metre of route, each integrated from the
// two before it, so the track keeps its direction until a curve turns it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "compiler/route_tables.h"

namespace compila {

// Past this point index the line is too long for the simulator (status 103).
inline constexpr int32_t kMaxPuntoTracciato = 1000000;

// The turn per metre of a curve keyword: its first class digit, tested in the order 1 to 6,
// negative when the curve turns left ("s" in either case). Nothing when it has no class digit.
std::optional<double> curvatura(std::string_view campo);

// Creates `tracciato` with points 0 to `lunghezza_estesa`, all empty.
void nuovo_tracciato(RouteTables& t);

// The track starts at the origin heading along +y: points 0 and 1 are the integers (0, 0) and
// (0, 1). Throws CompileFailure when `tracciato` has not been created.
void semina_tracciato(RouteTables& t);

// A curve from `inizio` over `lunghezza` metres: straight steps while i <= inizio, then
// turning steps while i <= inizio + lunghezza, i advancing one point per step. A straight
// step repeats the step from point i - 2 to point i - 1 unchanged, a turning step rotates it
// by about k radians (clockwise when k is positive). Returns false as soon as i passes
// kMaxPuntoTracciato (status 103). Throws CompileFailure when a step would go past the last
// point, or i is below 2; the points before it are written.
bool percorri_curva(RouteTables& t, int32_t& i, int32_t inizio, int32_t lunghezza, double k);

// Straight steps while i <= lunghezza_estesa - 2: the last two points stay empty.
void completa_tracciato(RouteTables& t, int32_t& i);

}  // namespace compila
