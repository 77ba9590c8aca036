// Whole-value comparison and readable printing of the route records, so that a test
// compares a decoded cell or entry in one assertion and a failure names every field.
#pragma once

#include <ostream>
#include <tuple>

#include "compiler/route_tables.h"
#include "scenario/binary_format.h"

namespace compila {

// Compares and prints route records for test assertions. For cells and table entries, equality
// goes through a tuple of references to the members, so nothing is copied and the tuple must not
// outlive its record. GoogleTest finds the PrintTo overloads by argument type, which is why they
// share the records' namespace.
inline auto fields(const CellaPercorso& c) {
  return std::tie(c.tipo, c.valore_1, c.valore_2, c.valore_3, c.valore_4, c.tempo, c.preavviso,
                  c.montagna, c.velocita, c.pendenza, c.aderenza);
}

// A member left out of this list would be ignored by operator== without any compile error.
inline auto fields(const VoceTabella& v) {
  return std::tie(v.tipo, v.inizio, v.fine, v.posizione, v.opzione_a, v.nome, v.numero_a,
                  v.numero_b, v.numero_c, v.numero_d, v.numero_e, v.opzione_b, v.opzione_c,
                  v.opzione_d, v.opzione_e, v.orario);
}

inline bool operator==(const CellaPercorso& a, const CellaPercorso& b) {
  return fields(a) == fields(b);
}

inline bool operator==(const VoceTabella& a, const VoceTabella& b) {
  return fields(a) == fields(b);
}

// Coordinates compare exactly, with no tolerance; 0.0 equals -0.0, and a NaN equals nothing,
// itself included.
inline bool operator==(const TrackPoint& a, const TrackPoint& b) {
  return std::tie(a.x, a.y, a.tipo) == std::tie(b.x, b.y, b.tipo);
}

// The int{} braces make byte-sized fields print as numbers, not characters, and reject narrowing
// at compile time.
inline void PrintTo(const CellaPercorso& c, std::ostream* os) {
  *os << "{tipo " << int{c.tipo} << ", valori " << c.valore_1 << " " << c.valore_2 << " "
      << c.valore_3 << " " << c.valore_4 << ", tempo " << int{c.tempo} << ", preavviso "
      << int{c.preavviso} << ", montagna " << int{c.montagna} << ", velocita " << int{c.velocita}
      << ", pendenza " << int{c.pendenza} << ", aderenza " << int{c.aderenza} << "}";
}

// A 45-byte name shows its size, its first 40 bytes and "...", while equality still compares it
// whole.
inline void PrintTo(const VoceTabella& v, std::ostream* os) {
  *os << "{tipo " << int{v.tipo} << ", inizio " << v.inizio << ", fine " << v.fine << ", posizione "
      << v.posizione << ", opzione_a " << int{v.opzione_a} << ", nome (" << v.nome.size()
      << " bytes) \"" << v.nome.substr(0, 40) << (v.nome.size() > 40 ? "...\"" : "\"")
      << ", numeri " << v.numero_a << " " << v.numero_b << " " << v.numero_c << " " << v.numero_d
      << " " << v.numero_e << ", opzioni " << int{v.opzione_b} << " " << int{v.opzione_c} << " "
      << int{v.opzione_d} << " " << int{v.opzione_e} << ", orario " << v.orario << "}";
}

inline void PrintTo(const TrackValue& v, std::ostream* os) {
  *os << "{tag " << static_cast<int>(v.tipo) << ", intero " << v.integer << ", reale " << v.real
      << "}";
}

// At default stream precision, 1000.0001 and 1000.0002 both print as 1000, so unequal points can
// look alike.
inline void PrintTo(const TrackPoint& p, std::ostream* os) {
  *os << "{tag " << static_cast<int>(p.tipo) << ", x " << p.x << ", y " << p.y << "}";
}

}  // namespace compila
