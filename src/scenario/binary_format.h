// The layouts of the simulator's three binary files, each defined here once: the record
// sizes, the offset and width of every field, the tags of the geometry values and the
// encodings of the gradient and speed bytes. The writers encode through this module and
// every reader decodes through it.
//
// All numbers are little-endian; 8-bit fields unsigned, 16- and 32-bit fields signed two's
// complement, floats IEEE 754 binary64. Records are packed field after field, tables are
// written element after element, with no header, count or padding anywhere.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "scenario/file_records.h"

namespace compila {

// ---- Little-endian bytes ---------------------------------------------------------------

// Stores the low N bytes of v at out, low byte first; returns the end of them.
template <size_t N>
inline char* put_le(char* out, uint64_t v) {
  static_assert(N >= 1 && N <= 8);
  // Built in a local array first, so that the compiler can merge the byte stores into one.
  std::array<char, N> bytes;
  for (size_t i = 0; i < N; ++i) bytes[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  std::memcpy(out, bytes.data(), N);
  return out + N;
}

// The N bytes at in, low byte first, as an unsigned number.
template <size_t N>
inline uint64_t take_le(const char* in) {
  static_assert(N >= 1 && N <= 8);
  std::array<unsigned char, N> bytes;
  std::memcpy(bytes.data(), in, N);
  uint64_t v = 0;
  for (size_t i = 0; i < N; ++i) v |= uint64_t{bytes[i]} << (8 * i);
  return v;
}

// ---- Fields of a record ----------------------------------------------------------------

namespace detail {
template <typename M>
struct Member;
template <typename R, typename T>
struct Member<T R::*> {
  using Record = R;
  using Kind = T;
};
}  // namespace detail

// One fixed-width number field of a record: the struct member it holds and its offset in
// the file record. Its width is the width of the member, so the two cannot disagree.
template <auto M, size_t Offset>
struct LayoutField {
  using Record = typename detail::Member<decltype(M)>::Record;
  using Kind = typename detail::Member<decltype(M)>::Kind;
  static_assert(std::is_integral_v<Kind>);
  static constexpr size_t offset = Offset;
  static constexpr size_t width = sizeof(Kind);
  static constexpr auto membro = M;
  const char* nome;

  static void encode(char* record, const Record& r) {
    put_le<width>(record + offset, static_cast<std::make_unsigned_t<Kind>>(r.*M));
  }
  static void decode(const char* record, Record& r) {
    r.*M =
        static_cast<Kind>(static_cast<std::make_unsigned_t<Kind>>(take_le<width>(record + offset)));
  }
};

namespace detail {
// True when the fields follow one another with no gap or overlap, from offset 0 to `fine`.
template <typename... C>
constexpr bool contiguous(const std::tuple<C...>&, size_t fine) {
  size_t at = 0;
  bool ok = true;
  ((ok = ok && C::offset == at, at += C::width), ...);
  return ok && at == fine;
}
}  // namespace detail

// ---- Route cells (".dat"): one 15-byte record per cell, cell 0 first ----------------

inline constexpr size_t kCellBytes = 15;

inline constexpr std::tuple kCellFields{
    LayoutField<&CellaPercorso::tipo, 0>{"tipo"},
    LayoutField<&CellaPercorso::valore_1, 1>{"valore_1"},
    LayoutField<&CellaPercorso::valore_2, 3>{"valore_2"},
    LayoutField<&CellaPercorso::valore_3, 5>{"valore_3"},
    LayoutField<&CellaPercorso::valore_4, 7>{"valore_4"},
    LayoutField<&CellaPercorso::tempo, 9>{"tempo"},
    LayoutField<&CellaPercorso::preavviso, 10>{"preavviso"},
    LayoutField<&CellaPercorso::montagna, 11>{"montagna"},
    LayoutField<&CellaPercorso::velocita, 12>{"velocita"},
    LayoutField<&CellaPercorso::pendenza, 13>{"pendenza"},
    LayoutField<&CellaPercorso::aderenza, 14>{"aderenza"},
};
static_assert(detail::contiguous(kCellFields, kCellBytes));
static_assert(std::tuple_size_v<decltype(kCellFields)> == 11);

// The gradient and speed encodings of the `pendenza` and `velocita` bytes live beside the cell
// record (scenario/file_records.h): the compilation writes them, everything else undoes them.

// Cell c's record, at out; returns its end.
inline char* encode_cell(char* out, const CellaPercorso& c) {
  std::apply([&](const auto&... field) { (field.encode(out, c), ...); }, kCellFields);
  return out + kCellBytes;
}

inline CellaPercorso decode_cell(const char* in) {
  CellaPercorso c;
  std::apply([&](const auto&... field) { (field.decode(in, c), ...); }, kCellFields);
  return c;
}

// ---- Table (".sim"): 87 records of 34 bytes plus the length of their name --------------

// The fields before the name.
inline constexpr std::tuple kEntryHeadFields{
    LayoutField<&VoceTabella::tipo, 0>{"tipo"},
    LayoutField<&VoceTabella::inizio, 1>{"inizio"},
    LayoutField<&VoceTabella::fine, 5>{"fine"},
    LayoutField<&VoceTabella::posizione, 9>{"posizione"},
    LayoutField<&VoceTabella::opzione_a, 13>{"opzione_a"},
};
// The name: a 16-bit byte count, then that many bytes of Windows-1252 text.
inline constexpr size_t kNameCountOffset = 14;
inline constexpr size_t kNameCountBytes = 2;
inline constexpr size_t kNameOffset = kNameCountOffset + kNameCountBytes;
inline constexpr size_t kMaxNameBytes = 0xFFFF;
// The fields after the name, at offsets counted from the name's end (16 + n).
inline constexpr std::tuple kEntryTailFields{
    LayoutField<&VoceTabella::numero_a, 0>{"numero_a"},
    LayoutField<&VoceTabella::numero_b, 2>{"numero_b"},
    LayoutField<&VoceTabella::numero_c, 4>{"numero_c"},
    LayoutField<&VoceTabella::numero_d, 6>{"numero_d"},
    LayoutField<&VoceTabella::numero_e, 8>{"numero_e"},
    LayoutField<&VoceTabella::opzione_b, 10>{"opzione_b"},
    LayoutField<&VoceTabella::opzione_c, 11>{"opzione_c"},
    LayoutField<&VoceTabella::opzione_d, 12>{"opzione_d"},
    LayoutField<&VoceTabella::opzione_e, 13>{"opzione_e"},
    LayoutField<&VoceTabella::orario, 14>{"orario"},
};
inline constexpr size_t kEntryTailBytes = 18;
inline constexpr size_t kEntryBytesWithoutName = kNameOffset + kEntryTailBytes;
static_assert(detail::contiguous(kEntryHeadFields, kNameCountOffset));
static_assert(detail::contiguous(kEntryTailFields, kEntryTailBytes));
static_assert(kEntryBytesWithoutName == 34);
static_assert(std::tuple_size_v<decltype(kEntryHeadFields)> +
                  std::tuple_size_v<decltype(kEntryTailFields)> ==
              15);

constexpr size_t entry_bytes(const VoceTabella& v) {
  return kEntryBytesWithoutName + v.nome.size();
}

// Entry v's record, at out (room for entry_bytes(v) bytes); returns its end. The caller has
// checked that the name fits its count.
char* encode_entry(char* out, const VoceTabella& v);

// ---- Geometry ("_linea.dat"): every x value, then every y value, each a tagged value ---

inline constexpr size_t kByteTag = 2;
inline constexpr size_t kMaxValueBytes = kByteTag + 8;  // the tag and a 64-bit float

// The bytes that follow the tag of a value of this kind.
constexpr size_t bytes_after_tag(ValueType tipo) {
  switch (tipo) {
    case ValueType::empty:
      return 0;
    case ValueType::integer:
      return 2;
    case ValueType::real:
      break;
  }
  return 8;
}

// One geometry element as stored: its tag and, for a number, its value.
struct TrackValue {
  ValueType tipo = ValueType::empty;
  int16_t integer = 0;
  double real = 0.0;
  friend bool operator==(const TrackValue&, const TrackValue&) = default;
};

// The two halves of the geometry file: every x value, then every y value.
struct DecodedTrack {
  std::vector<TrackValue> x;
  std::vector<TrackValue> y;
  friend bool operator==(const DecodedTrack&, const DecodedTrack&) = default;
};

// One tagged value at out; returns its end. An integer point holds its exact 16-bit value.
inline char* encode_track_value(char* out, ValueType tipo, double value) {
  if (tipo == ValueType::real) [[likely]] {
    out = put_le<kByteTag>(out, static_cast<uint16_t>(ValueType::real));
    return put_le<8>(out, std::bit_cast<uint64_t>(value));
  }
  out = put_le<kByteTag>(out, static_cast<uint16_t>(tipo));
  if (tipo == ValueType::integer) {
    out = put_le<2>(out, std::bit_cast<uint16_t>(static_cast<int16_t>(round_to(value))));
  }
  return out;
}

// ---- Decoding ----------------------------------------------------------------------------

// A file that does not have the layout of its kind; the message says at which byte it
// breaks.
class BinaryFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using DecodedTable = std::array<VoceTabella, kTableEntries>;

std::vector<CellaPercorso> decode_route(std::string_view bytes);  // ".dat"
DecodedTable decode_table(std::string_view bytes);                // ".sim"
DecodedTrack decode_track(std::string_view bytes);                // "_linea.dat"

// The element that starts at byte `at`, element number `indice` of the file; `at` moves to
// the element's end. Refuses an unknown tag or a value cut by the end of the bytes. The bytes
// are the file's from byte `base` on: to its end, or at least kMaxValueBytes past `at`.
TrackValue decode_track_value(std::string_view bytes, size_t& at, size_t index, uint64_t base = 0);

// The checks of a whole geometry file beyond its elements, each refusing as the decoding
// does: a file of no bytes, a count of values that is not an x and a y for every point, and a
// point whose two coordinates are of different kinds.
[[noreturn]] void refuse_empty_track();
void check_value_count(size_t values);
void check_point(size_t m, ValueType x, ValueType y);

// The geometry as the compiler holds it: one point per metre, empty when either
// coordinate is empty.
std::vector<TrackPoint> track_points(const DecodedTrack& t);

}  // namespace compila
