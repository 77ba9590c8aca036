// Whole-value comparison and readable printing of what a route picture shows, so that a test
// compares the runs, marks or stations it expects in one assertion and a failure names every
// field. Coordinates and heights compare exactly: the picture's data is deterministic.
#pragma once

#include <ostream>
#include <tuple>

#include "inspect/route_plot_data.h"

namespace compila {

// Reduces each plot struct to a tuple of its members, so that equality of two values is equality
// of their tuples, taken member by member. The tuples hold references, not copies, so they must
// not outlive the struct they came from. PrintTo doesn't go through the tuples: GoogleTest finds
// these overloads by argument type, which is why they stand in the structs' own namespace, and
// they name the members again. A member added to a struct therefore has to be added in both places
// to be compared and shown.
inline auto fields(const PlotPoint& p) {
  return std::tie(p.x, p.y);
}
inline auto fields(const PlotBox& b) {
  return std::tie(b.min_x, b.min_y, b.max_x, b.max_y);
}
inline auto fields(const PlotStation& s) {
  return std::tie(s.entry, s.nome, s.posizione);
}
inline auto fields(const PlotRun& r) {
  return std::tie(r.inizio, r.fine, r.value);
}
inline auto fields(const PlotMark& m) {
  return std::tie(m.posizione, m.value);
}
inline auto fields(const KmReference& k) {
  return std::tie(k.inizio, k.offset);
}
inline auto fields(const PlotWindow& w) {
  return std::tie(w.inizio, w.fine);
}
// Tuple comparison goes from left to right and stops at the first difference, so the names and the
// length are compared before the long track.
inline auto fields(const RoutePlotData& d) {
  return std::tie(d.nome_linea, d.nome_treno, d.length, d.track, d.box, d.stations, d.signals,
                  d.boards, d.stops, d.slowdowns, d.gradients, d.speeds, d.montagna, d.heights,
                  d.references, d.window);
}

inline bool operator==(const PlotPoint& a, const PlotPoint& b) {
  return fields(a) == fields(b);
}
inline bool operator==(const PlotBox& a, const PlotBox& b) {
  return fields(a) == fields(b);
}
inline bool operator==(const PlotStation& a, const PlotStation& b) {
  return fields(a) == fields(b);
}
inline bool operator==(const PlotRun& a, const PlotRun& b) {
  return fields(a) == fields(b);
}
inline bool operator==(const PlotMark& a, const PlotMark& b) {
  return fields(a) == fields(b);
}
inline bool operator==(const KmReference& a, const KmReference& b) {
  return fields(a) == fields(b);
}
inline bool operator==(const PlotWindow& a, const PlotWindow& b) {
  return fields(a) == fields(b);
}
// Reaches the operators above through the members: the box and the window directly, the list items
// through the comparison of their containers, which also differ when their sizes do.
inline bool operator==(const RoutePlotData& a, const RoutePlotData& b) {
  return fields(a) == fields(b);
}

inline void PrintTo(const PlotPoint& p, std::ostream* os) {
  *os << "{x " << p.x << ", y " << p.y << "}";
}
inline void PrintTo(const PlotBox& b, std::ostream* os) {
  *os << "{x " << b.min_x << " to " << b.max_x << ", y " << b.min_y << " to " << b.max_y << "}";
}
inline void PrintTo(const PlotStation& s, std::ostream* os) {
  *os << "{voce " << s.entry << ", \"" << s.nome << "\" at " << s.posizione << "}";
}
// A run from 0 to 500 with value 2 prints as {0 to 500: 2}.
inline void PrintTo(const PlotRun& r, std::ostream* os) {
  *os << "{" << r.inizio << " to " << r.fine << ": " << r.value << "}";
}
inline void PrintTo(const PlotMark& m, std::ostream* os) {
  *os << "{at " << m.posizione << ": " << m.value << "}";
}
inline void PrintTo(const KmReference& k, std::ostream* os) {
  *os << "{from " << k.inizio << ", offset " << k.offset << "}";
}
inline void PrintTo(const PlotWindow& w, std::ostream* os) {
  *os << "{" << w.inizio << " to " << w.fine << "}";
}

// The track and the heights are long: their sizes and ends stand for them.
inline void PrintTo(const RoutePlotData& d, std::ostream* os) {
  // Generic over the item type: overload resolution picks the PrintTo that fits each list's items.
  const auto list = [os](const char* name, const auto& items) {
    *os << ", " << name << " [";
    // The space goes before each item but the first, so marks (100, 1) and (300, 2) print as [{at
    // 100: 1} {at 300: 2}], and an empty list as [].
    for (size_t i = 0; i < items.size(); ++i) {
      if (i != 0) *os << " ";
      PrintTo(items[i], os);
    }
    *os << "]";
  };
  *os << "{linea \"" << d.nome_linea << "\", treno \"" << d.nome_treno << "\", lunghezza "
      << d.length << ", track " << d.track.size() << " points";
  // front() and back() are undefined on an empty container, so an empty track prints its count
  // alone; a single point appears as both ends.
  if (!d.track.empty()) {
    *os << " ";
    PrintTo(d.track.front(), os);
    *os << " to ";
    PrintTo(d.track.back(), os);
  }
  *os << ", box ";
  PrintTo(d.box, os);
  list("stations", d.stations);
  list("signals", d.signals);
  list("boards", d.boards);
  list("stops", d.stops);
  list("slowdowns", d.slowdowns);
  list("gradients", d.gradients);
  list("speeds", d.speeds);
  list("montagna", d.montagna);
  *os << ", heights " << d.heights.size();
  // The same guard as for the track: with no heights only the count 0 is printed.
  if (!d.heights.empty()) *os << " " << d.heights.front() << " to " << d.heights.back();
  list("references", d.references);
  *os << ", window ";
  PrintTo(d.window, os);
  *os << "}";
}

}  // namespace compila
