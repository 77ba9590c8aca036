// A run-time model of our own: how fast a train could run the compiled route at best. The
// train is a point that runs at the lowest of its speed limit and the slowdowns, accelerates
// at a fixed rate less the share of the gradient, brakes at a fixed rate, and stops at every
// timed station where it has a stop. The rates are conservative service figures, not those
// of any rolling stock: they serve to tell an author that a text cannot be driven as written.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/route_tables.h"
#include "inspect/kilometre_references.h"
#include "inspect/track_points.h"

namespace compila {

// Every figure of the model and of the railway checks, in one place.
namespace railway {
inline constexpr double kAcceleration = 0.5;        // m/s², on the level
inline constexpr double kBraking = 0.6;             // m/s², whatever the gradient
inline constexpr double kGravity = 9.81;            // m/s²
inline constexpr double kLeastAcceleration = 0.05;  // m/s², on climbs steeper than about 46 ‰
inline constexpr double kCant = 160.0;              // mm, the largest cant
inline constexpr double kCantDeficiency = 153.0;    // mm, the largest cant deficiency
inline constexpr double kCurveFactor = 11.8;        // V = sqrt(R * (h + I) / 11.8), km/h
}  // namespace railway

// One figure with its unit and what it means, for `explain` and the docs.
struct RailwayConstant {
  std::string_view name;
  double value;
  std::string_view unit;
  std::string_view meaning;
};
std::span<const RailwayConstant> railway_constants();

// The bound a curve of radius `r` metres sets: sqrt(r * (h + I) / 11.8) km/h.
double curve_bound_kmh(double radius);
// Metres to brake from `from` to `to` km/h: (v1² - v2²) / (2 * 0.6), 0 when not slower.
double braking_metres(double from_kmh, double to_kmh);

struct RailwayRun {  // metres [inizio, fine) that share one value
  int32_t inizio = 0;
  int32_t fine = 0;
  int32_t valore = 0;
};

struct RailwaySlowdown {
  int32_t inizio = 0;
  int32_t fine = 0;
  int32_t speed = 0;   // km/h
  int32_t board = -1;  // metre of its warning board, -1 when it has none
};

struct RailwayBoard {
  int32_t posizione = 0;
  int16_t values[3] = {0, 0, 0};  // the three speed values as stored
  int stripes = 0;                // `strisces`: 2 and 1 on warning boards, 0 on the limit
};

struct RailwayStation {
  int voce = 0;      // entry of `tabella`
  std::string nome;  // UTF-8
  int32_t posizione = 0;
  int32_t inizio = 0;  // the station area
  int32_t fine = 0;
  int32_t stop = -1;   // metre of its stop cell, -1 when it has none
  int32_t orario = 0;  // seconds of the day; 0 = no time
  bool timed() const { return orario != 0; }
};

struct RailwayCurve {
  int32_t inizio = 0;  // first and one past the last turning metre
  int32_t fine = 0;
  int32_t radius = 0;  // metres, from the curve's class
};

// What the model and the checks read, taken out of the compiled tables.
struct RailwayRoute {
  int32_t lunghezza = 0;
  std::vector<RailwayRun> limits;     // km/h, the train's speed limit
  std::vector<RailwayRun> gradients;  // per mille
  std::vector<RailwaySlowdown> slowdowns;
  std::vector<RailwayBoard> boards;
  std::vector<int32_t> signals;
  std::vector<RailwayStation> stations;
  std::vector<RailwayCurve> curves;
  int32_t clock = 0;  // seconds of the day of the train's clock record
  std::vector<KmReference> references;
};

// Reads the route out of the tables: the cells, the station table and the geometry (the plan
// when compiled; `geometry`, the track of a geometry file, when read back; no curves without
// either).
RailwayRoute railway_route(const RouteTables& t, const TrackPoints* geometry = nullptr);

// The speed limit in force at metre p: the train's limit and every slowdown over it, km/h.
int32_t limit_at(const RailwayRoute& r, int32_t p);

enum class Phase : uint8_t { accelerate, cruise, brake };

// A stretch over which the speed squared changes linearly with distance.
struct SpeedPiece {
  double inizio = 0.0;  // metres
  double fine = 0.0;
  double v_inizio = 0.0;  // m/s
  double v_fine = 0.0;
  double seconds = 0.0;  // infinite over a stretch at a standstill
  Phase phase = Phase::cruise;
};

// The fastest run from `inizio` to `fine`, from stand to stand, stopping at every stop.
struct FastestRun {
  double inizio = 0.0;
  double fine = 0.0;
  std::vector<SpeedPiece> pieces;  // in route order: one gradient and one limit each

  // The pieces with adjacent pieces of one phase joined: accelerate, cruise, brake...
  std::vector<SpeedPiece> phases() const;

  double speed_at(double metre) const;    // m/s; 0 outside the run
  double seconds_to(double metre) const;  // from the start of the run
  double seconds_between(double a, double b) const { return seconds_to(b) - seconds_to(a); }
};

// The stops of the run: the stop cells of the timed stations.
std::vector<double> timed_stops(const RailwayRoute& r);

// From the first stop to the last (or the whole route when there are fewer than two).
FastestRun fastest_run(const RailwayRoute& r);
FastestRun fastest_run(const RailwayRoute& r, double inizio, double fine,
                       const std::vector<double>& stops);

}  // namespace compila
