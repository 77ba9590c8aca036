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
inline char* metti_le(char* out, uint64_t v) {
  static_assert(N >= 1 && N <= 8);
  // Built in a local array first, so that the compiler can merge the byte stores into one.
  std::array<char, N> bytes;
  for (size_t i = 0; i < N; ++i) bytes[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  std::memcpy(out, bytes.data(), N);
  return out + N;
}

// The N bytes at in, low byte first, as an unsigned number.
template <size_t N>
inline uint64_t prendi_le(const char* in) {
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
struct Membro;
template <typename R, typename T>
struct Membro<T R::*> {
  using Record = R;
  using Tipo = T;
};
}  // namespace detail

// One fixed-width number field of a record: the struct member it holds and its offset in
// the file record. Its width is the width of the member, so the two cannot disagree.
template <auto M, size_t Offset>
struct Campo {
  using Record = typename detail::Membro<decltype(M)>::Record;
  using Tipo = typename detail::Membro<decltype(M)>::Tipo;
  static_assert(std::is_integral_v<Tipo>);
  static constexpr size_t offset = Offset;
  static constexpr size_t larghezza = sizeof(Tipo);
  static constexpr auto membro = M;
  const char* nome;

  static void codifica(char* record, const Record& r) {
    metti_le<larghezza>(record + offset, static_cast<std::make_unsigned_t<Tipo>>(r.*M));
  }
  static void decodifica(const char* record, Record& r) {
    r.*M = static_cast<Tipo>(
        static_cast<std::make_unsigned_t<Tipo>>(prendi_le<larghezza>(record + offset)));
  }
};

namespace detail {
// True when the fields follow one another with no gap or overlap, from offset 0 to `fine`.
template <typename... C>
constexpr bool contigui(const std::tuple<C...>&, size_t fine) {
  size_t at = 0;
  bool ok = true;
  ((ok = ok && C::offset == at, at += C::larghezza), ...);
  return ok && at == fine;
}
}  // namespace detail

// ---- Route cells (".dat"): one 15-byte record per cell, cell 0 first ----------------

inline constexpr size_t kByteCella = 15;

inline constexpr std::tuple kCampiCella{
    Campo<&CellaPercorso::tipo, 0>{"tipo"},
    Campo<&CellaPercorso::valore_1, 1>{"valore_1"},
    Campo<&CellaPercorso::valore_2, 3>{"valore_2"},
    Campo<&CellaPercorso::valore_3, 5>{"valore_3"},
    Campo<&CellaPercorso::valore_4, 7>{"valore_4"},
    Campo<&CellaPercorso::tempo, 9>{"tempo"},
    Campo<&CellaPercorso::preavviso, 10>{"preavviso"},
    Campo<&CellaPercorso::montagna, 11>{"montagna"},
    Campo<&CellaPercorso::velocita, 12>{"velocita"},
    Campo<&CellaPercorso::pendenza, 13>{"pendenza"},
    Campo<&CellaPercorso::aderenza, 14>{"aderenza"},
};
static_assert(detail::contigui(kCampiCella, kByteCella));
static_assert(std::tuple_size_v<decltype(kCampiCella)> == 11);

// The gradient and speed encodings of the `pendenza` and `velocita` bytes live beside the cell
// record (scenario/file_records.h): the compilation writes them, everything else undoes them.

// Cell c's record, at out; returns its end.
inline char* codifica_cella(char* out, const CellaPercorso& c) {
  std::apply([&](const auto&... campo) { (campo.codifica(out, c), ...); }, kCampiCella);
  return out + kByteCella;
}

inline CellaPercorso decodifica_cella(const char* in) {
  CellaPercorso c;
  std::apply([&](const auto&... campo) { (campo.decodifica(in, c), ...); }, kCampiCella);
  return c;
}

// ---- Table (".sim"): 87 records of 34 bytes plus the length of their name --------------

// The fields before the name.
inline constexpr std::tuple kCampiVoceTesta{
    Campo<&VoceTabella::tipo, 0>{"tipo"},
    Campo<&VoceTabella::inizio, 1>{"inizio"},
    Campo<&VoceTabella::fine, 5>{"fine"},
    Campo<&VoceTabella::posizione, 9>{"posizione"},
    Campo<&VoceTabella::opzione_a, 13>{"opzione_a"},
};
// The name: a 16-bit byte count, then that many bytes of Windows-1252 text.
inline constexpr size_t kOffsetConteggioNome = 14;
inline constexpr size_t kByteConteggioNome = 2;
inline constexpr size_t kOffsetNome = kOffsetConteggioNome + kByteConteggioNome;
inline constexpr size_t kMaxNameBytes = 0xFFFF;
// The fields after the name, at offsets counted from the name's end (16 + n).
inline constexpr std::tuple kCampiVoceCoda{
    Campo<&VoceTabella::numero_a, 0>{"numero_a"},
    Campo<&VoceTabella::numero_b, 2>{"numero_b"},
    Campo<&VoceTabella::numero_c, 4>{"numero_c"},
    Campo<&VoceTabella::numero_d, 6>{"numero_d"},
    Campo<&VoceTabella::numero_e, 8>{"numero_e"},
    Campo<&VoceTabella::opzione_b, 10>{"opzione_b"},
    Campo<&VoceTabella::opzione_c, 11>{"opzione_c"},
    Campo<&VoceTabella::opzione_d, 12>{"opzione_d"},
    Campo<&VoceTabella::opzione_e, 13>{"opzione_e"},
    Campo<&VoceTabella::orario, 14>{"orario"},
};
inline constexpr size_t kByteCodaVoce = 18;
inline constexpr size_t kByteVoceSenzaNome = kOffsetNome + kByteCodaVoce;
static_assert(detail::contigui(kCampiVoceTesta, kOffsetConteggioNome));
static_assert(detail::contigui(kCampiVoceCoda, kByteCodaVoce));
static_assert(kByteVoceSenzaNome == 34);
static_assert(std::tuple_size_v<decltype(kCampiVoceTesta)> +
                  std::tuple_size_v<decltype(kCampiVoceCoda)> ==
              15);

constexpr size_t byte_voce(const VoceTabella& v) {
  return kByteVoceSenzaNome + v.nome.size();
}

// Entry v's record, at out (room for byte_voce(v) bytes); returns its end. The caller has
// checked that the name fits its count.
char* codifica_voce(char* out, const VoceTabella& v);

// ---- Geometry ("_linea.dat"): every x value, then every y value, each a tagged value ---

inline constexpr size_t kByteTag = 2;
inline constexpr size_t kMaxByteValore = kByteTag + 8;  // the tag and a 64-bit float

// The bytes that follow the tag of a value of this kind.
constexpr size_t byte_dopo_tag(TipoValore tipo) {
  switch (tipo) {
    case TipoValore::vuoto:
      return 0;
    case TipoValore::intero:
      return 2;
    case TipoValore::reale:
      break;
  }
  return 8;
}

// One geometry element as stored: its tag and, for a number, its value.
struct ValoreTracciato {
  TipoValore tipo = TipoValore::vuoto;
  int16_t intero = 0;
  double reale = 0.0;
  friend bool operator==(const ValoreTracciato&, const ValoreTracciato&) = default;
};

// The two halves of the geometry file: every x value, then every y value.
struct TracciatoLetto {
  std::vector<ValoreTracciato> x;
  std::vector<ValoreTracciato> y;
  friend bool operator==(const TracciatoLetto&, const TracciatoLetto&) = default;
};

// One tagged value at out; returns its end. An integer point holds its exact 16-bit value.
inline char* codifica_valore(char* out, TipoValore tipo, double valore) {
  if (tipo == TipoValore::reale) [[likely]] {
    out = metti_le<kByteTag>(out, static_cast<uint16_t>(TipoValore::reale));
    return metti_le<8>(out, std::bit_cast<uint64_t>(valore));
  }
  out = metti_le<kByteTag>(out, static_cast<uint16_t>(tipo));
  if (tipo == TipoValore::intero) {
    out = metti_le<2>(out, std::bit_cast<uint16_t>(static_cast<int16_t>(arrotonda(valore))));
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

using TabellaLetta = std::array<VoceTabella, kVociTabella>;

std::vector<CellaPercorso> decodifica_percorso(std::string_view bytes);  // ".dat"
TabellaLetta decodifica_tabella(std::string_view bytes);                 // ".sim"
TracciatoLetto decodifica_tracciato(std::string_view bytes);             // "_linea.dat"

// The element that starts at byte `at`, element number `indice` of the file; `at` moves to
// the element's end. Refuses an unknown tag or a value cut by the end of the bytes. The bytes
// are the file's from byte `base` on: to its end, or at least kMaxByteValore past `at`.
ValoreTracciato decodifica_valore(std::string_view bytes, size_t& at, size_t indice,
                                  uint64_t base = 0);

// The checks of a whole geometry file beyond its elements, each refusing as the decoding
// does: a file of no bytes, a count of values that is not an x and a y for every point, and a
// point whose two coordinates are of different kinds.
[[noreturn]] void rifiuta_tracciato_vuoto();
void controlla_numero_valori(size_t valori);
void controlla_punto(size_t m, TipoValore x, TipoValore y);

// The geometry as the compiler holds it: one point per metre, empty when either
// coordinate is empty.
std::vector<PuntoTracciato> punti_tracciato(const TracciatoLetto& t);

}  // namespace compila
