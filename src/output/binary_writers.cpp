#include "output/binary_writers.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

namespace compila {

namespace {

// Collects little-endian bytes and hands them to the sink in chunks, so that the 6 MB
// geometry never has a second full copy in memory.
class Scrittore {
 public:
  explicit Scrittore(ByteSink& sink) : sink_(sink) {}
  ~Scrittore() = default;
  Scrittore(const Scrittore&) = delete;
  Scrittore& operator=(const Scrittore&) = delete;

  void put_u8(uint8_t v) { put_le<1>(v); }
  void put_u16(uint16_t v) { put_le<2>(v); }
  void put_i16(int16_t v) { put_u16(std::bit_cast<uint16_t>(v)); }
  void put_u32(uint32_t v) { put_le<4>(v); }
  void put_i32(int32_t v) { put_u32(std::bit_cast<uint32_t>(v)); }
  void put_f64(double v) { put_le<8>(std::bit_cast<uint64_t>(v)); }
  void put_bytes(const std::string& bytes) {
    for (char ch : bytes) put_u8(static_cast<uint8_t>(ch));
  }
  // Must be called once everything is put: a writer that throws half-way leaves the rest
  // unwritten, and the file layer then discards the file.
  void flush() {
    if (used_ == 0) return;
    sink_.write(std::string_view(buffer_.data(), used_));
    used_ = 0;
  }

 private:
  static constexpr size_t kChunk = 1 << 16;
  // One value's bytes, low byte first, with one room check: the writers put millions of
  // values, so a check per byte would cost more than the disk.
  template <size_t N>
  void put_le(uint64_t v) {
    if (used_ + N > kChunk) flush();
    // Built in a local array first, so that the compiler can merge the byte stores into one.
    std::array<char, N> bytes;
    for (size_t i = 0; i < N; ++i) bytes[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    std::memcpy(buffer_.data() + used_, bytes.data(), N);
    used_ += N;
  }
  ByteSink& sink_;
  std::array<char, kChunk> buffer_;
  size_t used_ = 0;
};

void scrivi_valore(Scrittore& w, TipoValore tipo, double valore) {
  w.put_u16(static_cast<uint16_t>(tipo));
  switch (tipo) {
    case TipoValore::vuoto:
      break;
    case TipoValore::intero:
      // Integer points hold their exact 16-bit value.
      w.put_i16(static_cast<int16_t>(arrotonda(valore)));
      break;
    case TipoValore::reale:
      w.put_f64(valore);
      break;
  }
}

void controlla_nome(const VoceTabella& v, int indice) {
  if (v.nome.size() > std::numeric_limits<uint16_t>::max()) {
    throw NomeTroppoLungo("the name of table entry " + std::to_string(indice) + " is " +
                          std::to_string(v.nome.size()) +
                          " bytes long; at most 65535 bytes fit the file record");
  }
}

void controlla_nomi(const RouteTables& t) {
  for (int i = 0; i < kVociTabella; ++i) controlla_nome(t.tabella[static_cast<size_t>(i)], i);
}

void scrivi_voce(Scrittore& w, const VoceTabella& v, int indice) {
  controlla_nome(v, indice);
  w.put_u8(v.tipo);
  w.put_i32(v.inizio);
  w.put_i32(v.fine);
  w.put_i32(v.posizione);
  w.put_u8(v.opzione_a);
  w.put_u16(static_cast<uint16_t>(v.nome.size()));
  w.put_bytes(v.nome);
  w.put_i16(v.numero_a);
  w.put_i16(v.numero_b);
  w.put_i16(v.numero_c);
  w.put_i16(v.numero_d);
  w.put_i16(v.numero_e);
  w.put_u8(v.opzione_b);
  w.put_u8(v.opzione_c);
  w.put_u8(v.opzione_d);
  w.put_u8(v.opzione_e);
  w.put_i32(v.orario);
}

void scrivi_cella(Scrittore& w, const CellaPercorso& c) {
  w.put_u8(c.tipo);
  w.put_i16(c.valore_1);
  w.put_i16(c.valore_2);
  w.put_i16(c.valore_3);
  w.put_i16(c.valore_4);
  w.put_u8(c.tempo);
  w.put_u8(c.preavviso);
  w.put_u8(c.montagna);
  w.put_u8(c.velocita);
  w.put_u8(c.pendenza);
  w.put_u8(c.aderenza);
}

}  // namespace

void scrivi_tracciato(ByteSink& sink, const RouteTables& t) {
  Scrittore w(sink);
  // The first index runs fastest: every x, then every y.
  for (const PuntoTracciato& p : t.tracciato) scrivi_valore(w, p.tipo, p.x);
  for (const PuntoTracciato& p : t.tracciato) scrivi_valore(w, p.tipo, p.y);
  w.flush();
}

void scrivi_tabella(ByteSink& sink, const RouteTables& t) {
  Scrittore w(sink);
  for (int i = 0; i < kVociTabella; ++i) scrivi_voce(w, t.tabella[static_cast<size_t>(i)], i);
  w.flush();
}

void scrivi_percorso(ByteSink& sink, const RouteTables& t) {
  Scrittore w(sink);
  for (const CellaPercorso& c : t.percorso) scrivi_cella(w, c);
  w.flush();
}

void scrivi_file_binari(FileSystem& fs, const FileNames& names, const RouteTables& t) {
  // A table that cannot be written must not leave a new geometry beside old cells.
  controlla_nomi(t);
  if (t.crea_tracciato != 0) {
    fs.replace(names.linea_dat(), [&t](ByteSink& sink) { scrivi_tracciato(sink, t); });
  }
  fs.replace(names.sim(), [&t](ByteSink& sink) { scrivi_tabella(sink, t); });
  fs.replace(names.dat(), [&t](ByteSink& sink) { scrivi_percorso(sink, t); });
}

}  // namespace compila
