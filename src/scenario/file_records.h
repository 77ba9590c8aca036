// The records of the simulator's three files as the compilation fills them and every reader
// decodes them: the route cell, the table entry and the geometry point, with the encodings of
// their fields. Their byte layouts are in scenario/binary_format.h.
#pragma once

#include <cstdint>
#include <string>

namespace compila {

// One route cell covers 50 m. Written as a 15-byte record of the ".dat" file.
struct CellaPercorso {
  uint8_t tipo = 0;
  int16_t valore_1 = 0;
  int16_t valore_2 = 0;
  int16_t valore_3 = 0;
  int16_t valore_4 = 0;
  uint8_t tempo = 0;
  uint8_t preavviso = 0;
  uint8_t montagna = 0;
  uint8_t velocita = 0;
  uint8_t pendenza = 0;
  uint8_t aderenza = 0;
};

// Kinds of a route cell's point object.
namespace cell_kind {
inline constexpr uint8_t free = 0;
inline constexpr uint8_t segnale = 1;
inline constexpr uint8_t slowdown_end = 2;
inline constexpr uint8_t slowdown_start = 3;
inline constexpr uint8_t slowdown_warning = 4;
inline constexpr uint8_t slowdown_approach = 5;
inline constexpr uint8_t indicatore_v_max = 6;
inline constexpr uint8_t stop = 10;
inline constexpr uint8_t montagna_filler = 11;
inline constexpr uint8_t abbattimento = 12;
inline constexpr uint8_t abbattimento_without_value = 13;
inline constexpr uint8_t cartello = 14;
}  // namespace cell_kind

// One record of the ".sim" table. `nome` holds single-byte (Windows-1252) text.
struct VoceTabella {
  uint8_t tipo = 0;
  int32_t inizio = 0;
  int32_t fine = 0;
  int32_t posizione = 0;
  uint8_t opzione_a = 0;
  std::string nome;
  int16_t numero_a = 0;
  int16_t numero_b = 0;
  int16_t numero_c = 0;
  int16_t numero_d = 0;
  int16_t numero_e = 0;
  uint8_t opzione_b = 0;
  uint8_t opzione_c = 0;
  uint8_t opzione_d = 0;
  uint8_t opzione_e = 0;
  int32_t orario = 0;
};

inline constexpr int kTableEntries = 87;
// Fixed entries of `tabella`.
namespace entry_role {
inline constexpr int first_didascalia = 80;  // captions count down from here
inline constexpr int progressiva_tre = 81;
inline constexpr int progressiva_due = 82;
inline constexpr int progressiva_uno = 83;
inline constexpr int treno = 84;
inline constexpr int linea = 85;
inline constexpr int ripetizione = 86;
}  // namespace entry_role

// The tag of a geometry value is written to the file: the OLE Automation variant numbers.
enum class ValueType : uint8_t { empty = 0, integer = 2, real = 5 };

// One metre of plan-view geometry. Integer points keep their exact 16-bit value in x and y.
struct TrackPoint {
  double x = 0.0;
  double y = 0.0;
  ValueType tipo = ValueType::empty;
};

// Rounds to the nearest integer, an exact half going to the even neighbour.
int64_t round_to(double value);

// The `pendenza` byte holds the gradient in per mille plus 100, low 8 bits.
inline constexpr int kGradientOffset = 100;
constexpr uint8_t encode_gradient(int64_t gradient) {
  return static_cast<uint8_t>((gradient + kGradientOffset) & 0xFF);
}
constexpr int gradient_of(uint8_t pendenza) {
  return int{pendenza} - kGradientOffset;
}

// The `velocita` byte holds the speed limit in steps of 5 km/h, rounded, low 8 bits.
inline constexpr int kSpeedStepKmh = 5;
inline uint8_t encode_speed(int64_t km_h) {
  return static_cast<uint8_t>(round_to(km_h / static_cast<double>(kSpeedStepKmh)) & 0xFF);
}
constexpr int kmh_of(uint8_t velocita) {
  return int{velocita} * kSpeedStepKmh;
}

// The cell of route position p: p / 50 + 1, rounded, halves to the even neighbour (c(25) is
// 2, c(75) is 2). Wide, so that a position computed
// from two values (x + l) can be tested against the table before anything overflows.
int64_t cell_of(int64_t p);

}  // namespace compila
