// What a route picture shows, taken out of the compiled tables: the plan-view track up to the
// route length, the stations, the point objects of the cells, the profile runs and the
// kilometre references. Drawing works only from this, so the compiled tables and the tables
// decoded from the three binary files give the same picture.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/route_tables.h"
#include "inspect/file_track.h"
#include "inspect/kilometre_references.h"
#include "inspect/profile_heights.h"
#include "inspect/track_points.h"

namespace compila {

// The tables cannot give a picture; the message says why.
class PlotError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct PlotBox {
  double min_x = 0.0;
  double min_y = 0.0;
  double max_x = 0.0;
  double max_y = 0.0;
};

struct PlotStation {
  int voce = 0;      // entry of `tabella`
  std::string nome;  // UTF-8
  int32_t posizione = 0;
};

// Route metres [inizio, fine) that share one value.
struct PlotRun {
  int32_t inizio = 0;
  int32_t fine = 0;
  int32_t valore = 0;
};

// A point object of a cell, at the route metre of its cell.
struct PlotMark {
  int32_t posizione = 0;
  int32_t valore = 0;
};

// A railway finding where it lies, with its code ("curve-speed") and what it says.
struct PlotFinding {
  int32_t posizione = 0;
  std::string code;
  std::string message;
};

// The stretch of route a picture draws: route metres from `inizio` to `fine`.
struct PlotWindow {
  int32_t inizio = 0;
  int32_t fine = 0;
};

struct RoutePlotData {
  std::string nome_linea;  // UTF-8, from `tabella` entry 85
  std::string nome_treno;  // UTF-8, from entry 86
  int32_t lunghezza = 0;   // route length in metres (entry 84 `fine`), without the margin

  TrackPoints track;  // one point per metre, 0 to `lunghezza`, read in stretches
  PlotBox box;        // of `track`

  std::vector<PlotStation> stations;  // in entry order, within the route
  std::vector<PlotMark> signals;      // tipo 1
  std::vector<PlotMark> boards;       // tipo 6, `valore_1`
  std::vector<PlotMark> stops;        // tipo 10, the station entry
  std::vector<PlotRun> slowdowns;     // tipo 3 to tipo 2, speed `valore_1` in km/h

  std::vector<PlotRun> gradients;  // per mille, runs of equal `pendenza`
  std::vector<PlotRun> speeds;     // km/h, runs of equal `velocita`
  std::vector<PlotRun> montagna;   // runs of equal non-zero `montagna` kind
  ProfileHeights heights;          // metres, at route metre 50·k, k = 0 to cells in the route

  std::vector<KmReference> references;  // in force order: the first whose start is reached

  // The fastest run of the railway model, as points (route metre, km/h) in route order, and
  // the railway findings on the route.
  std::vector<PlotPoint> fastest;
  std::vector<PlotFinding> findings;

  PlotWindow window;  // what is drawn; the whole route, 0 to `lunghezza`, unless narrowed
};

// Takes the picture's content out of the tables. Throws PlotError when the tables lack what
// a picture needs (the route length, the route cells, the geometry up to the route length) or
// hold values that cannot be drawn.
RoutePlotData collect_plot_data(const RouteTables& t);
// The same with the track of a geometry file in place of the geometry of the tables.
RoutePlotData collect_plot_data(const RouteTables& t, std::shared_ptr<const FileTrack> geometry);

// Narrows the picture to route metres [inizio, fine]; throws PlotError unless
// 0 <= inizio < fine <= the route length.
void narrow_plot(RoutePlotData& d, PlotWindow w);

// The route metre that a text names: kilometres of route ("20", "20.5") or a kilometric
// progressive ("117+800", its first place along the route). Throws PlotError for a text that
// is neither, or a place outside the route.
int32_t place_on_route(const RoutePlotData& d, std::string_view text);

}  // namespace compila
